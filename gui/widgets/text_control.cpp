// KobTextControl, TEXTCONTROL and its SET, CLEAR and GET$ forms. The control
// reports its text when Enter is pressed, or when it loses the focus after
// the user changed the text.
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <limits>
#include <QPainter>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/widgets/text_control.h"

namespace kob::gui {

// Combines a painted label with a line edit and posts the text as an entry for the program. Typing
// sets the edited flag; Enter calls invoke directly, while a loss of focus reaches it through
// eventFilter and only with the flag set. Invoke clears the flag, and so does SetText, so text set
// by the program is not reported when the focus leaves. The divider is the x position where the
// label ends and the field begins, and layout_field places the field from it.
KobTextControl::KobTextControl(const QRect &frame, const QString &name, const QString &label,
                               const QString &text, QWidget *parent)
    : QWidget(parent), title(label), field(new QLineEdit(text, this))
{
    setObjectName(name);
    setProperty("kob_control", true);
    setFont(system_font(0));
    field->setFont(system_font(0));
    // A line edit holds 32767 characters unless told otherwise; a program's
    // text has no such limit.
    field->setMaxLength(std::numeric_limits<int>::max());
    setGeometry(frame);
    setFocusProxy(field);
    // The focus events go to the line edit, not to this widget, so a filter is needed to see them.
    field->installEventFilter(this);
    // Qt emits textEdited for the user's changes but not for setText, so the flag marks only what
    // the user did.
    connect(field, &QLineEdit::textEdited, this, [this] { edited = true; });
    // Enter reports even when the text has not changed, as this path doesn't look at the flag.
    connect(field, &QLineEdit::returnPressed, this, [this] { invoke(); });
    // The divider sits 5 pixels after the label.
    SetDivider(to_pixels(std::ceil(QFontMetricsF(font()).horizontalAdvance(title))) + 5);
    track_mouse(this, &mouse);
}

// The field loses its focus while it goes; that is no report.
KobTextControl::~KobTextControl() { field->removeEventFilter(this); }

void KobTextControl::SetLabel(const QString &label)
{
    // The divider stays where it is, so a longer label gets no more room until SetDivider is
    // called.
    title = label;
    update();
}

QString KobTextControl::Text() const { return field->text(); }

void KobTextControl::SetText(const QString &text)
{
    field->setText(text);
    // This drops a pending edit as well: what the user typed before has been replaced and must not
    // lead to a report when the focus leaves.
    edited = false;
}

void KobTextControl::SetHidden(bool hide)
{
    // Only the display changes; Text still returns the real characters.
    field->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
}

bool KobTextControl::hidden() const { return field->echoMode() == QLineEdit::Password; }

void KobTextControl::SetDivider(int x)
{
    // There is no upper limit: with a divider beyond the right edge, layout_field still gives the
    // field a width of 1.
    divider = std::max(0, x);
    layout_field();
    update();
}

void KobTextControl::layout_field()
{
    // The field keeps its natural height and is centred: in a control 30 high, a hint of 22 puts
    // it at y 4. A lower control squeezes it to its own height.
    int h = std::min(height(), field->sizeHint().height());
    field->setGeometry(divider, (height() - h) / 2, std::max(1, width() - divider), h);
}

void KobTextControl::resizeEvent(QResizeEvent *event)
{
    layout_field();
    QWidget::resizeEvent(event);
}

void KobTextControl::paintEvent(QPaintEvent *)
{
    if (title.isEmpty())
        return;
    QPainter p(this);
    p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
    p.drawText(QRect(0, 0, divider, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}

void KobTextControl::invoke()
{
    // A focus change the program makes reports nothing and keeps the edit.
    if (in_closure())
        return;
    // Clearing the flag here keeps the loss of focus after Enter from reporting the same text
    // twice.
    edited = false;
    // With control_id giving "name" and the text "Bob", the entry reads "name:Bob|".
    post_entry(this, control_id(this) + ":" + field->text().toStdString() + "|");
}

bool KobTextControl::eventFilter(QObject *watched, QEvent *event)
{
    // Without an edit, moving the focus through the control posts nothing.
    if (watched == field && event->type() == QEvent::FocusOut && edited)
        invoke();
    // The base class returns false, so the field still handles the event itself, including its
    // loss of focus.
    return QWidget::eventFilter(watched, event);
}

// ---- The statements --------------------------------------------------------

result KobInterface::CreateTextControl(const QRect &frame, const char *id, const char *label,
                                       const char *text, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *c = new KobTextControl(frame, QString::fromUtf8(id), QString::fromUtf8(label),
                                 QString::fromUtf8(text), parent);
    place_control(c, parent);
    return {};
}

static KobTextControl *find_text_control(KobInterface *app, const char *id)
{
    return qobject_cast<KobTextControl *>(app->FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobTextControl *>(w) != nullptr; }));
}

result KobInterface::TextControl(const char *id, const char *text)
{
    KobTextControl *c = find_text_control(this, id);
    if (!c)
        return Error(id, "TEXTCONTROL");
    c->SetText(QString::fromUtf8(text));
    return {};
}

result KobInterface::TextControl(const char *id, int hide)
{
    KobTextControl *c = find_text_control(this, id);
    if (!c)
        return Error(id, "TEXTCONTROL");
    // Zero and negative numbers show the text again.
    c->SetHidden(hide > 0);
    return {};
}

result KobInterface::TextControl(const char *id)
{
    KobTextControl *c = find_text_control(this, id);
    if (!c)
        return Error(id, "TEXTCONTROL");
    // Going through SetText also forgets an unreported edit, so clearing the field posts no entry.
    c->SetText(QString());
    return {};
}

result KobInterface::TextControlGet(const char *id, std::string *text)
{
    // Nothing is written to text when the lookup fails, so the caller's string keeps its content.
    KobTextControl *c = find_text_control(this, id);
    if (!c)
        return Error(id, "TEXTCONTROL");
    *text = c->Text().toStdString();
    return {};
}

} // namespace kob::gui
