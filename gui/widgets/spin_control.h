// The spin control of SPINCONTROL: a label and a number field with up and
// down arrows. It reports nothing; the program reads its value.
#pragma once

#include <QWidget>

class QSpinBox;

namespace kob::gui {

class KobSpinControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE SetLabel)
public:
    KobSpinControl(const QPoint &at, const QString &name, const QString &label, int min, int max,
                   int step, QWidget *parent);

    QString label() const { return title; }
    void SetLabel(const QString &label);
    int Value() const;
    void SetValue(int v);
    QSpinBox *field() const { return box; }
    // Wide enough for the label and the field.
    void ResizeToPreferred();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int label_width() const;
    QString title;
    QSpinBox *box;
};

} // namespace kob::gui
