// The one-line text control of TEXTCONTROL: a label, then an entry field
// from the divider on.
#pragma once

#include <QWidget>

#include "gui/widgets/control.h"

class QLineEdit;

namespace kob::gui {

class KobTextControl : public QWidget, public MouseOwner {
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE SetLabel)
public:
    KobTextControl(const QRect &frame, const QString &name, const QString &label,
                   const QString &text, QWidget *parent);
    ~KobTextControl() override;

    QString label() const { return title; }
    void SetLabel(const QString &label);
    QString Text() const;
    void SetText(const QString &text);
    // Typed characters are shown masked.
    void SetHidden(bool hide);
    bool hidden() const;
    int Divider() const { return divider; }
    void SetDivider(int x);
    QLineEdit *entry() const { return field; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layout_field();
    void invoke();

    QString title;
    QLineEdit *field;
    int divider = 0;
    bool edited = false; // the user changed the text since it was last reported
};

} // namespace kob::gui
