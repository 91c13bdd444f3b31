// The slider of SLIDER: a label above a bar with a thumb, hash marks on
// either side and two limit labels below.
#pragma once

#include <QColor>
#include <QWidget>

#include "gui/widgets/control.h"

class QSlider;

namespace kob::gui {

class KobSlider : public QWidget, public MouseOwner {
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE SetLabel)
public:
    enum Hash { HASH_NONE = 0, HASH_TOP_LEFT = 1, HASH_BOTTOM_RIGHT = 2, HASH_BOTH = 3 };

    KobSlider(const QRect &frame, const QString &name, const QString &label, int min, int max,
              bool vertical, bool triangle, QWidget *parent);

    QString label() const { return title; }
    void SetLabel(const QString &label);
    void SetLimitLabels(const QString &min, const QString &max);
    QString minLabel() const { return min_label; }
    QString maxLabel() const { return max_label; }
    int Value() const;
    void SetValue(int v);
    int minimum() const;
    int maximum() const;
    bool vertical() const { return is_vertical; }
    bool triangleThumb() const { return triangle; }
    double barThickness() const { return thickness; }
    void SetHashMarks(int where) { hashes = where; update_bar(); }
    int hashMarks() const { return hashes; }
    void SetHashMarkCount(int n) { hash_count = n; update_bar(); }
    int hashMarkCount() const { return hash_count; }
    void SetBarColor(const QColor &c) { bar_colour = c; update_bar(); }
    QColor barColor() const { return bar_colour; }
    void SetFillColor(const QColor &c) { fill_colour = c; use_fill = true; update_bar(); }
    QColor fillColor() const { return fill_colour; }
    bool usesFillColor() const { return use_fill; }
    QSlider *bar() const { return track; }

    // Reports the value, as the slider does when the user lets go of the
    // thumb or moves it with the keyboard.
    void Invoke(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout_bar();
    void update_bar();

    QString title, min_label, max_label;
    QSlider *track;
    bool is_vertical, triangle;
    double thickness;
    int hashes = HASH_NONE;
    int hash_count = 0;
    QColor bar_colour{150, 150, 150};
    QColor fill_colour{0, 0, 229};
    bool use_fill = false;
};

} // namespace kob::gui
