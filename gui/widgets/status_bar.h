// The status bar of STATUSBAR: a label and a text on the left, a trailing
// text and a trailing label on the right, and a bar below that fills up to
// its value out of 100. It reports nothing.
#pragma once

#include <QWidget>

namespace kob::gui {

class KobStatusBar : public QWidget {
    Q_OBJECT
public:
    KobStatusBar(const QRect &frame, const QString &name, const QString &label,
                 const QString &trailing, QWidget *parent);

    // Back to no value, no labels and no texts.
    void Reset();
    // Adds delta to the value (kept within 0 and the maximum) and shows the texts.
    void Update(double delta, const QString &text, const QString &trailing);

    double CurrentValue() const { return value; }
    double MaxValue() const { return maximum; }
    QString Text() const { return text; }
    QString TrailingText() const { return trailing_text; }
    QString Label() const { return label; }
    QString TrailingLabel() const { return trailing_label; }
    int BarHeight() const { return bar_height; }
    void SetBarHeight(int h);
    QColor BarColor() const { return bar_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label, trailing_label, text, trailing_text;
    double value = 0;
    double maximum = 100;
    int bar_height = 16;
    QColor bar_colour{50, 150, 255};
};

} // namespace kob::gui
