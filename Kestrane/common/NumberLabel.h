#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

#include <vector>

namespace kestrane {

// A number that changes in place (a percentage, a delay, a size being measured): each digit in a
// cell as wide as the font's widest digit, so that the text does not shift as its digits
// change. Qt has no switch for a font's equal-width digits; where a font's digits are equal
// already, the cells are the digits' own width.
class NumberLabel final : public QLabel {
    Q_OBJECT

public:
    explicit NumberLabel(QWidget* parent = nullptr);

    // Where each character of `text` starts, from 0, and (last) where the text ends.
    static std::vector<double> positions(const QFont& font, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrane
