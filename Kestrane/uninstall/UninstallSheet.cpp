/*
 * Builds a fixed-width dialog once from the model's groups, then keeps its widgets in step with
 * the model. Data runs in a circle: a click writes to the model, the model's groupsChanged signal
 * runs refresh(), and refresh() copies the model's state back into the widgets, so a box shows
 * what the model holds and not what was clicked. The rows are matched to the model by index alone,
 * so its groups and items must keep their number and order while the sheet lives. The model is
 * held weakly, and handlers that use it first check that it still exists. Cancel, the confirm
 * button and reject() meet in end(), which lets only the first of them count.
 */
#include "Kestrane/uninstall/UninstallSheet.h"

#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/NumberLabel.h"

#include "Kestrane/common/TextFormat.h"
#include "symbols/Symbol.h"
#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// A default QFont is the application's font, so the factor scales the size in use: 17/13 turns a
// body text of 13 points into 17, and one of 10 points into about 13.
QFont scaledFont(double factor, bool bold = false) {
    QFont font;
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// The fonts of the sheet, relative to the body text of 13 points.
QFont title2Font() { return scaledFont(17.0 / 13.0, true); }
QFont title3Font() { return scaledFont(15.0 / 13.0); }
QFont captionFont() { return scaledFont(10.0 / 13.0); }

// Styles draw labels and check boxes from different palette roles, so the muted colour goes into
// all three. It is read before any role is overwritten.
void makeSecondary(QWidget& widget) {
    QPalette palette = widget.palette();
    const QColor secondary = palette.color(QPalette::PlaceholderText);
    palette.setColor(QPalette::WindowText, secondary);
    palette.setColor(QPalette::Text, secondary);
    palette.setColor(QPalette::ButtonText, secondary);
    widget.setPalette(palette);
}

// The line has no parent yet; the layout it is added to hands it to the dialog. A plain frame line
// is drawn in WindowText, which is why the Mid colour is moved into that role.
QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Mid));
    line->setPalette(palette);
    return line;
}

// One line of text, shortened where it does not fit: its width never grows the row.
class ElidedLabel final : public QLabel {
public:
    // The full text is kept apart because the label's own text is replaced by its shortened form.
    // The tooltip and the accessible name are set from it once and so stay whole. The Ignored
    // policy lets the layout give the label whatever width is left.
    ElidedLabel(QString text, Qt::TextElideMode mode) : full_(std::move(text)), mode_(mode) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setToolTip(full_);
        setAccessibleName(full_);
        QLabel::setText(full_);
    }
    // With a width of 0 in both hints a long text cannot push the row or the sheet wider; the
    // height still follows the label's font.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    // Shortens from the full text and not from the text shown, so a label that gets wider regains
    // what it had lost. As the hints keep a width of 0, the new text asks for no other width in
    // turn.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        QLabel::setText(fontMetrics().elidedText(full_, mode_, std::max(0, width())));
    }

private:
    QString full_;
    Qt::TextElideMode mode_;
};

// The disclosure chevron: pointing down while the group is open, turned by −90° (pointing
// right) while it is closed, turning in 0.15 s.
class Chevron final : public QToolButton {
public:
    // The angle starts where the group's state puts it, so the first refresh() finds the chevron
    // at its target and nothing turns when the sheet opens.
    explicit Chevron(bool expanded) : angle_(expanded ? 0 : -90) {
        setAutoRaise(true);
        setFixedSize(22, 22);
        setFocusPolicy(Qt::NoFocus);
        animation_.setDuration(150);
        animation_.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
    }
    // One click leads here twice, from the click handler and from the refresh() that follows the
    // model's change. The second call finds the animation already running to the same target and
    // leaves it alone. A turn the other way starts from the angle reached: reopening at -40
    // degrees runs from -40 to 0 without a jump.
    void setExpanded(bool expanded) {
        const double target = expanded ? 0 : -90;
        if (animation_.state() == QAbstractAnimation::Running) {
            if (animation_.endValue().toDouble() == target) return;
            animation_.stop();
        } else if (angle_ == target) {
            return;
        }
        animation_.setStartValue(angle_);
        animation_.setEndValue(target);
        animation_.start();
    }

protected:
    // The base class is not called, so no button face is drawn. Moving the origin to the middle
    // makes the symbol, 12 wide and centred on 0, turn about its own centre.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(angle_);
        Symbol::draw(painter, "chevron.down", QRectF(-6, -6, 12, 12), palette().color(QPalette::PlaceholderText),
                     {12, SymbolWeight::semibold});
    }

private:
    double angle_;
    QVariantAnimation animation_;
};

// A small busy indicator while an entry's size is unknown.
class Spinner final : public QWidget {
public:
    // The endless loop shows no seam because 0 and 360 degrees are the same position.
    Spinner() {
        setFixedSize(16, 16);
        animation_.setStartValue(0.0);
        animation_.setEndValue(360.0);
        animation_.setDuration(1000);
        animation_.setLoopCount(-1);
        QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
    }

protected:
    // The animation runs only while the spinner is shown. An entry that has its size, or whose
    // group is closed, therefore costs no repaints.
    void showEvent(QShowEvent*) override { animation_.start(); }
    void hideEvent(QHideEvent*) override { animation_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::PlaceholderText), 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts arcs in sixteenths of a degree and anticlockwise: 270 * 16 is three quarters
        // of a circle, and the minus sign makes a growing angle turn clockwise. The arc lies 2
        // inside the edge, which leaves room for half of the pen's width.
        painter.drawArc(QRectF(2, 2, 12, 12), static_cast<int>(-angle_ * 16), 270 * 16);
    }

private:
    double angle_ = 0;
    QVariantAnimation animation_;
};

// An app (a desktop entry or a bundle) shows its own icon; anything else what a file manager
// shows for it.
bool isApp(const std::filesystem::path& file) {
    // The error code keeps a folder that cannot be read from throwing; it then counts as no app. A
    // desktop entry is told by its extension alone, without a look at the disk.
    std::error_code error;
    return file.extension() == ".desktop" || std::filesystem::is_regular_file(file / "Contents" / "Info.plist", error);
}

// The pixmap is scaled to twice the label's side and marked with a ratio of 2, so it stays sharp
// on dense screens: 56 points use 112 pixels, the size the header asks for, and 32 use 64. The
// label has its fixed size even without a pixmap, so a missing icon does not shift the row.
QLabel* iconLabel(const QPixmap& pixmap, int points) {
    auto* label = new QLabel;
    label->setFixedSize(points, points);
    label->setScaledContents(false);
    if (!pixmap.isNull()) {
        QPixmap scaled = pixmap.scaled(points * 2, points * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(2);
        label->setPixmap(scaled);
    }
    return label;
}

}  // namespace

// Falls back to Qt's own icon provider when the lookup gives no image or a null one. The provider
// is created at the first need and kept for later calls.
QPixmap UninstallSheet::defaultIcon(const std::filesystem::path& file, int pixels) {
    const auto image = isApp(file) ? Workspace::iconImage(file, pixels) : Workspace::fileTypeIconImage(file, pixels);
    if (image && !image->isNull()) return QPixmap::fromImage(*image);
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(QString::fromUtf8(file.string()))).pixmap(pixels, pixels);
}

// The model is not owned. The rows are created here once, for the groups and items it has now;
// later changes only update them. The order matters at the end: refresh() uses the total, the list
// and the buttons, so it can run only when they all exist.
UninstallSheet::UninstallSheet(UninstallModel& model, std::function<void(const std::filesystem::path&)> reveal,
                               std::function<void(bool)> finish, IconProvider icons, QWidget* parent)
    : QDialog(parent), model_(&model), reveal_(std::move(reveal)), finish_(std::move(finish)) {
    // Calling an empty std::function throws, so the default must be in place before the first icon
    // is asked for.
    if (!icons) icons = defaultIcon;
    //: Uninstall confirmation title.
    setWindowTitle(TextFormat::substitute(QCoreApplication::translate("Uninstaller", "Move “%1” to the Trash?"),
                                          {model.appName()}));
    setFixedWidth(sheetWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 26, 24, 18);
    header->setSpacing(14);
    header->addWidget(iconLabel(icons(model.appURL(), 112), 56));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    // A long name ends in "…" and is whole in the tooltip and for assistive technology.
    auto* name = new ElidedLabel(model.appName(), Qt::ElideRight);
    // No member holds this label: nameLabel() finds it by this object name, so the two strings
    // must stay equal.
    name->setObjectName(QStringLiteral("appName"));
    name->setFont(title2Font());
    // Characters such as "<" in a name are shown as they are and not read as markup.
    name->setTextFormat(Qt::PlainText);
    titles->addWidget(name);
    // Digits of one width: the total grows as sizes arrive without its text shifting.
    total_ = new NumberLabel;
    makeSecondary(*total_);
    titles->addWidget(total_);
    header->addLayout(titles, 1);
    outer->addLayout(header);
    outer->addWidget(divider());

    // The list.
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, so long texts are shortened instead of running
    // out of sight, where no horizontal bar could reach them.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listContent_ = new QWidget;
    listContent_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(listContent_);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(4);
    // Keeps the rows together at the top when they are lower than the list's minimum height.
    column->setAlignment(Qt::AlignTop);
    const auto& groups = model.groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        GroupRow row;
        auto* headerRow = new QWidget;
        auto* headerLayout = new QHBoxLayout(headerRow);
        headerLayout->setContentsMargins(0, 8, 0, 0);
        row.box = new QCheckBox(group.title);
        // The third state is needed to show a group that is partly checked. It also means that a
        // click may step the box to "partly", so the click handler ignores the box's new state and
        // decides from the model.
        row.box->setTristate(true);
        row.box->setFont(title3Font());
        makeSecondary(*row.box);
        headerLayout->addWidget(row.box);
        headerLayout->addStretch(1);
        auto* chevron = new Chevron(group.expanded);
        row.chevron = chevron;
        headerLayout->addWidget(chevron);
        column->addWidget(headerRow);
        // The clicked signal comes from a press and not from setCheckState(), so refresh() cannot
        // set this off. Only the group's index is captured, and the entries are gathered at the
        // time of the click.
        QObject::connect(row.box, &QCheckBox::clicked, this, [this, g] {
            std::vector<std::pair<std::size_t, std::size_t>> entries;
            if (model_)
                for (std::size_t i = 0; i < model_->groups()[g].items.size(); ++i) entries.emplace_back(g, i);
            toggleAll(entries);
        });
        // The chevron begins to turn at once; the rows are shown or hidden by refresh() when the
        // model reports the new flag.
        QObject::connect(chevron, &QToolButton::clicked, this, [this, g, chevron] {
            if (!model_) return;
            const bool expanded = !model_->groups()[g].expanded;
            chevron->setExpanded(expanded);
            model_->setExpanded(g, expanded);
        });

        for (std::size_t i = 0; i < group.items.size(); ++i) {
            const auto& item = group.items[i];
            EntryRow entry;
            entry.row = new QWidget;
            auto* line = new QHBoxLayout(entry.row);
            line->setContentsMargins(26, 3, 0, 3);
            line->setSpacing(10);
            entry.box = new QCheckBox;
            // The box has no text of its own, as the title is a separate label, so assistive
            // technology needs the name here.
            entry.box->setAccessibleName(item.title);
            line->addWidget(entry.box);
            line->addWidget(iconLabel(icons(item.url, 64), 32));
            auto* texts = new QVBoxLayout;
            texts->setSpacing(1);
            auto* title = new ElidedLabel(item.title, Qt::ElideRight);
            texts->addWidget(title);
            // Shortened in the middle, so that both the start of the path and the file's own name
            // stay readable.
            auto* path = new ElidedLabel(item.path, Qt::ElideMiddle);
            path->setFont(captionFont());
            makeSecondary(*path);
            entry.path = path;
            texts->addWidget(path);
            // One line that never widens the row; the whole text is its tooltip.
            auto* refusal = new QLabel;
            refusal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            refusal->setFont(captionFont());
            makeSecondary(*refusal);
            refusal->setVisible(false);
            entry.refusal = refusal;
            texts->addWidget(refusal);
            line->addLayout(texts, 1);
            line->addSpacing(12);
            auto* spinner = new Spinner;
            entry.spinner = spinner;
            line->addWidget(spinner);
            entry.size = new NumberLabel;
            makeSecondary(*entry.size);
            line->addWidget(entry.size);
            auto* show = new QToolButton;
            show->setAutoRaise(true);
            show->setFocusPolicy(Qt::NoFocus);
            show->setIcon(Symbol::icon("magnifyingglass", palette().color(QPalette::PlaceholderText)));
            show->setIconSize(QSize(14, 14));
            //: Tooltip of the button that shows a leftover in the file manager.
            show->setToolTip(QCoreApplication::translate("UninstallSheet", "Show in File Manager"));
            show->setAccessibleName(show->toolTip());
            entry.reveal = show;
            line->addWidget(show);
            column->addWidget(entry.row);
            QObject::connect(entry.box, &QCheckBox::clicked, this, [this, g, i](bool checked) {
                if (model_) model_->setChecked(g, i, checked);
            });
            // The path is copied into the handler, so the button does not depend on the model
            // still being there.
            QObject::connect(show, &QToolButton::clicked, this, [this, url = item.url] {
                if (reveal_) reveal_(url);
            });
            row.entries.push_back(entry);
        }
        // Appended in the model's order, which is what makes groups_[g].entries[i] the row of the
        // model's item i in group g.
        groups_.push_back(std::move(row));
    }
    // The content gets its layout before it is handed over, as QScrollArea requires for a widget
    // to be shown with its layout; the area owns it from here on.
    scroll_->setWidget(listContent_);
    outer->addWidget(scroll_);
    outer->addWidget(divider());

    // Without this need the note is not created at all, and noteLabel() gives null.
    if (model.needsAdministrator()) {
        note_ = new QLabel(QCoreApplication::translate(
            "UninstallSheet", "It was installed for all users: only an administrator can remove it."));
        note_->setWordWrap(true);
        note_->setFont(captionFont());
        makeSecondary(*note_);
        note_->setContentsMargins(24, 10, 24, 0);
        outer->addWidget(note_);
    }

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 16, 24, 16);
    all_ = new QCheckBox(QCoreApplication::translate("UninstallSheet", "All"));
    all_->setTristate(true);
    footer->addWidget(all_);
    footer->addStretch(1);
    cancel_ = new QPushButton(QCoreApplication::translate("UninstallSheet", "Cancel"));
    // An auto-default button becomes the default one when it gets the focus. With this off for
    // both buttons, "Move to Trash" stays the default even while Cancel has the focus.
    cancel_->setAutoDefault(false);
    move_ = new QPushButton(QCoreApplication::translate("UninstallSheet", "Move to Trash"));
    move_->setAutoDefault(false);
    move_->setDefault(true);
    {
        // Prominent: filled with the accent colour, dark enough for its text even where the
        // style lightens a button's face.
        QPalette prominent = move_->palette();
        prominent.setColor(QPalette::Button, ControlStyle::readable(prominent.color(QPalette::Highlight),
                                                                    {prominent.color(QPalette::HighlightedText)}, 7.0));
        prominent.setColor(QPalette::ButtonText, prominent.color(QPalette::HighlightedText));
        move_->setPalette(prominent);
    }
    footer->addWidget(cancel_);
    footer->addWidget(move_);
    outer->addLayout(footer);

    // Takes in the entries of closed groups as well, though their rows are hidden.
    QObject::connect(all_, &QCheckBox::clicked, this, [this] {
        std::vector<std::pair<std::size_t, std::size_t>> entries;
        if (model_)
            for (std::size_t g = 0; g < model_->groups().size(); ++g)
                for (std::size_t i = 0; i < model_->groups()[g].items.size(); ++i) entries.emplace_back(g, i);
        toggleAll(entries);
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { end(false); });
    // This is the only way to a confirmed end. The choice is asked for again at the click, so the
    // sheet never confirms an empty one.
    QObject::connect(move_, &QPushButton::clicked, this, [this] {
        if (model_ && !model_->chosen().empty()) end(true);
    });
    // The signal tells only of later changes, so the first state is brought in by the direct call
    // below.
    QObject::connect(&model, &UninstallModel::groupsChanged, this, [this] { refresh(); });
    refresh();
}

UninstallSheet::~UninstallSheet() = default;

// Divides by 1000 and not 1024, with one decimal: 12345 bytes read "12.3 kB" in an English locale.
QString UninstallSheet::formatted(std::int64_t bytes) {
    return InterfaceLanguage::locale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QLabel* UninstallSheet::nameLabel() const { return findChild<QLabel*>(QStringLiteral("appName")); }

// This and the lookups below give null for an index past the end.
QCheckBox* UninstallSheet::groupBox(std::size_t group) const {
    return group < groups_.size() ? groups_[group].box : nullptr;
}

// The group is tested first, so its entries are not read when it does not exist.
QCheckBox* UninstallSheet::entryBox(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].box : nullptr;
}

QWidget* UninstallSheet::expandButton(std::size_t group) const {
    return group < groups_.size() ? groups_[group].chevron : nullptr;
}

QWidget* UninstallSheet::revealButton(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].reveal
                                                                          : nullptr;
}

QWidget* UninstallSheet::entryRow(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].row : nullptr;
}

QLabel* UninstallSheet::pathLabel(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].path : nullptr;
}

QLabel* UninstallSheet::refusalLabel(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].refusal
                                                                          : nullptr;
}

QLabel* UninstallSheet::sizeLabel(std::size_t group, std::size_t item) const {
    return group < groups_.size() && item < groups_[group].entries.size() ? groups_[group].entries[item].size : nullptr;
}

// The direction comes from the model and not from the clicked box. With three entries, one refused
// and one of the others checked, two take part and not both are checked, so both become checked;
// the next click unchecks both. The list is taken by value because refused entries are removed
// from it.
void UninstallSheet::toggleAll(std::vector<std::pair<std::size_t, std::size_t>> entries) {
    if (!model_) return;
    // Entries that cannot go take no part: they stay unchecked.
    std::erase_if(entries, [this](const auto& entry) {
        return !model_->groups()[entry.first].items[entry.second].refusal.isEmpty();
    });
    // For an empty list this is true, which does no harm as the loop then has nothing to change.
    const bool allChecked = std::all_of(entries.begin(), entries.end(), [this](const auto& entry) {
        return model_->groups()[entry.first].items[entry.second].checked;
    });
    // The model signals while each mark is set, and refresh() returns at once during the batch.
    // The widgets are so brought up to date once at the end and not once for each entry.
    batching_ = true;
    for (const auto& [group, item] : entries) model_->setChecked(group, item, !allChecked);
    batching_ = false;
    refresh();  // also when nothing changed: the box itself must not keep the state it clicked to
}

// Copies the model into the widgets and never the other way round, so it can run at any time and
// as often as needed. The list is fitted again only when a row or a refusal line has appeared,
// gone or changed; a new size or check mark leaves the sheet's height alone.
void UninstallSheet::refresh() {
    if (!model_ || batching_) return;
    bool layoutChanged = false;
    const auto& groups = model_->groups();
    // Zero is tested first, so a group with nothing to choose (0 of 0) reads as unchecked and not
    // as checked. 2 of 3 is partly checked.
    auto stateOf = [](std::size_t checked, std::size_t count) {
        if (checked == 0) return Qt::Unchecked;
        return checked == count ? Qt::Checked : Qt::PartiallyChecked;
    };
    std::size_t allChecked = 0;
    std::size_t allCount = 0;
    for (std::size_t g = 0; g < groups.size() && g < groups_.size(); ++g) {
        std::size_t checked = 0;
        std::size_t choosable = 0;
        for (std::size_t i = 0; i < groups[g].items.size(); ++i) {
            const auto& item = groups[g].items[i];
            EntryRow& row = groups_[g].entries[i];
            checked += item.checked ? 1 : 0;
            // Refused entries are left out of the count, so a group of three with one refused
            // counts as fully checked at two. As the model never checks a refused entry, the
            // checked count stays within this one.
            choosable += item.refusal.isEmpty() ? 1u : 0u;
            // The box only follows the model here, so it must not report the change as its own.
            const QSignalBlocker block(row.box);
            row.box->setChecked(item.checked);
            row.box->setEnabled(item.refusal.isEmpty());
            if (row.refusal->text() != item.refusal || row.refusal->isVisibleTo(this) == item.refusal.isEmpty()) {
                row.refusal->setText(item.refusal);
                row.refusal->setToolTip(item.refusal);
                row.refusal->setVisible(!item.refusal.isEmpty());
                // The row grows by the line now, not at the next turn of the event loop.
                row.row->layout()->activate();
                layoutChanged = true;
            }
            // Asks whether the row would show within the sheet. Plain isVisible() is false for all
            // rows until the sheet itself is on screen, so open groups would seem changed in the
            // first pass.
            if (row.row->isVisibleTo(this) != groups[g].expanded) {
                row.row->setVisible(groups[g].expanded);
                layoutChanged = true;
            }
            // One of the two is shown at a time: the spinner until the size is known, then the
            // size.
            row.spinner->setVisible(!item.size);
            row.size->setVisible(item.size.has_value());
            if (item.size) row.size->setText(formatted(*item.size));
        }
        allChecked += checked;
        allCount += choosable;
        const QSignalBlocker block(groups_[g].box);
        groups_[g].box->setCheckState(stateOf(checked, choosable));
        // A group in which all entries are refused has nothing to toggle.
        groups_[g].box->setEnabled(choosable > 0);
        // The cast holds because the constructor puts nothing but a Chevron in this field.
        static_cast<Chevron*>(groups_[g].chevron)->setExpanded(groups[g].expanded);
    }
    {
        // Uses the sums over the groups: 2 of 2 in one and 0 of 3 in another make 2 of 5, so the
        // box is partly checked.
        const QSignalBlocker block(all_);
        all_->setCheckState(stateOf(allChecked, allCount));
    }
    // Counts only the checked entries measured so far, so the total rises while measuring goes on.
    total_->setText(formatted(model_->chosenSize()));
    move_->setEnabled(!model_->chosen().empty());
    // The first pass must fit the list even if no row changed, as no height has been set before
    // it.
    if (layoutChanged || !fitted_) fitList();
}

// The list is as high as its rows within its limits: 90 becomes 160, 250 stays, and 700 becomes
// 380 and scrolls. The list's height has to be fixed before the sheet's, which is worked out from
// it.
void UninstallSheet::fitList() {
    listContent_->adjustSize();
    const int content = listContent_->layout()->sizeHint().height();
    scroll_->setFixedHeight(std::clamp(content, minimumListHeight, maximumListHeight));
    // As high as the content at the sheet's width.
    QLayout* outer = layout();
    // The layout is brought up to date with the list's new height before it is asked for its own.
    // The note wraps its text, so with it the height depends on the width; otherwise the plain
    // size hint is enough.
    outer->activate();
    setFixedHeight(outer->hasHeightForWidth() ? outer->heightForWidth(sheetWidth) : outer->sizeHint().height());
    fitted_ = true;
}

// Escape and the platform's other cancel keys go to reject(). Return and Enter end here even when
// the button is disabled, so QDialog does not act on them as well.
void UninstallSheet::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The default button alone answers Return, and only while it may be pressed.
        if (move_->isEnabled()) move_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog calls this when its window is closed, which is how a close becomes a cancel.
void UninstallSheet::reject() { end(false); }

// The flag is set before anything else, so a second call, even one made from within the steps
// below, does nothing. The base class's accept() and reject() are named in full, as a plain
// reject() would come back here. The callback runs last, when the dialog is already hidden and has
// its result.
void UninstallSheet::end(bool confirmed) {
    if (finished_) return;
    finished_ = true;
    // Stops on a confirmed end too: the sizes are only for display, and the choice does not depend
    // on them.
    if (model_) model_->stopMeasuring();
    if (confirmed) {
        QDialog::accept();
    } else {
        QDialog::reject();
    }
    if (finish_) finish_(confirmed);
}

}  // namespace kestrane
