#pragma once

#include "animation/GlassLayer.h"
#include "animation/Layer.h"

#include <QLineEdit>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsOpacityEffect;

namespace kestrane {

// The small pill-shaped text field shown over an item's title while the user renames an app or
// a folder. It stays centred on the title it replaces, grows and shrinks with the text up to a
// maximum width, fades in with all its text selected, and ends exactly once: it commits the text
// on Return, Tab, a click elsewhere or when its owner ends it, and cancels on Escape. Then it
// takes itself away (hidden at once, deleted later): owners hold it through a `QPointer`.
//
// It is a real line edit, so input methods, selection, copy and paste work as everywhere else.
// The line edit is a child widget of the window that shows the layer tree, laid over the tree;
// the pill beneath the text (frosted glass, or a flat translucent fill where the field already
// sits on glass) is a layer of that tree, placed over the layer the field belongs to, so it
// blurs and follows what lies beneath like every other pane.
//
// Presses in the window outside the field reach the window, not the field, and a window whose
// widgets take no focus moves no focus when clicked: so the window ends editing itself with
// `commitAll` before it hands a press on, and so do the owners that close what a field stands
// on. A field taken out of its window, or destroyed while editing, commits first. Main thread
// only.
class RenameField final : public QWidget {
    Q_OBJECT

public:
    enum class Surface { glass, flat };

    // Geometry of the fit: the text's inset on each side, the extra height around a line.
    static constexpr double sideInset = 12;
    static constexpr double extraWidth = 28;
    static constexpr double extraHeight = 10;
    static constexpr double minimumWidthRatio = 2.5;
    // Seconds of the fade-in.
    static constexpr double fadeDuration = 0.15;
    static constexpr const char* fadeKey = "kestrane.rename.fade";

    // `nameFrame` is the title being replaced, in the coordinates of the layer the field will be
    // attached to.
    RenameField(const QString& name, double fontSize, const QRectF& nameFrame, double maxWidth, Surface surface);
    ~RenameField() override;
    RenameField(const RenameField&) = delete;
    RenameField& operator=(const RenameField&) = delete;

    // Called once with the final text (untrimmed, possibly empty) / once on Escape.
    std::function<void(const QString&)> onCommit;
    std::function<void()> onCancel;

    // Lays the field over `host`, a layer of the tree that `window` shows; the field becomes a
    // child of `window` and its pill the topmost sublayer of `host`.
    void attach(QWidget& window, const std::shared_ptr<Layer>& host);
    // Starts editing: with a window, the field takes its keyboard; all text is selected and the
    // field fades in. Without one it is still shown, but does not take the keyboard.
    void begin(QWidget* window);

    // Commits, as a click elsewhere does: nothing once finished.
    void commit();
    // Cancels, as Escape does: nothing once finished.
    void cancel();
    bool isFinished() const { return finished_; }

    // Commits every field still editing in `window`; with `under`, only those attached to that
    // layer or to a layer below it. The one step that ends renaming wherever a click, a hiding
    // launcher or a closing folder must end it.
    static void commitAll(QWidget& window, const Layer* under = nullptr);

    QLineEdit& field() const;
    Surface surface() const { return surface_; }
    // The glass pane (glass surface) or the flat fill (flat surface) beneath the text.
    const std::shared_ptr<Layer>& pill() const { return pill_; }
    const std::shared_ptr<GlassLayer>& glass() const { return glass_; }
    // The frame the field fits itself to, in the host layer's coordinates.
    QRectF fittedFrame() const { return frame_; }
    QPointF center() const { return center_; }
    double maxWidth() const { return maxWidth_; }
    // How far the field has faded in (0 to 1), as the pill shows it now.
    double fadeProgress() const;

    // Fits the frame to the text (and any text being composed), centred on the title.
    void fit();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Editor;
    friend class Editor;

    // Hides the field, takes its pill out of the tree and deletes it later.
    void removeFromWindow();
    // Places the widget over the pill's frame in the window, and follows the fade.
    void placeWidget();
    void syncFade();
    // The width of the text shown, measured no further than the field can grow.
    double textWidth(const QString& text) const;

    Editor* field_;
    Surface surface_;
    std::shared_ptr<Layer> pill_;
    std::shared_ptr<GlassLayer> glass_;
    std::weak_ptr<Layer> host_;
    QPointer<QWidget> window_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QPointF center_;
    double maxWidth_;
    QRectF frame_;
    bool finished_ = false;
    bool ending_ = false;
};

}  // namespace kestrane
