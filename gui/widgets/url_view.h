// The hyperlink label of TEXTURL: a text in the link colour that opens its
// URL when clicked, shown in the hover colour under the pointer and in the
// click colour while pressed. It reports nothing.
#pragma once

#include <QColor>
#include <QWidget>

namespace kob::gui {

class KobUrlView : public QWidget {
    Q_OBJECT
public:
    KobUrlView(const QRect &frame, const QString &name, const QString &text, const QString &url,
               QWidget *parent);

    QString Text() const { return label; }
    QString Url() const { return link; }
    void SetHoverEnabled(bool on) { hover_enabled = on; }
    void SetColor(const QColor &c) { normal = c; update(); }
    void SetClickColor(const QColor &c) { clicked = c; update(); }
    void SetHoverColor(const QColor &c) { hover = c; update(); }
    QColor Color() const { return normal; }
    QColor ClickColor() const { return clicked; }
    QColor HoverColor() const { return hover; }
    // The colour the text shows in now.
    QColor shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString label, link;
    QColor normal{0, 0, 220}, clicked{220, 0, 0}, hover{64, 64, 255};
    bool hover_enabled = false, inside = false, pressed = false;
};

} // namespace kob::gui
