// KobMenuField: the items of a drop box, its mark, and its pop-up menu.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/widgets/drop_box.h"

namespace kob::gui {

KobMenuField::KobMenuField(const QRect &frame, const QString &name, const QString &label,
                           QWidget *parent)
    : QWidget(parent), title(label)
{
    setObjectName(name);
    setProperty("kob_dropbox", true);
    // The font must be set before divider is computed, since the label is measured with it.
    setFont(system_font(0));
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    // The field starts 5 pixels after the label.
    divider = to_pixels(std::ceil(QFontMetricsF(font()).horizontalAdvance(title))) + 5;
    track_mouse(this, &mouse);
}

QString KobMenuField::ItemLabel(int i) const
{
    const Entry &e = entries[static_cast<size_t>(i)];
    return e.separator ? QString() : e.label;
}

void KobMenuField::AddItem(const QString &label)
{
    const bool separator = label == QLatin1String("--");
    entries.push_back(Entry{label, separator});
    // Only an item that is the very first entry gets the mark. After "--" and then "A", nothing is
    // marked.
    if (!separator && entries.size() == 1)
        marked = 0;
    changed();
}

void KobMenuField::RemoveItem(int i)
{
    // The mark moves to the item before, or to the one after when the first is removed, and this
    // still uses the old numbering. Removing item 0 of A, B while it is marked sets marked to 1,
    // and the decrement after the erase makes it 0, which is now B. Removing the last remaining
    // item leaves -1.
    if (i == marked) {
        if (i > 0)
            marked = i - 1;
        else if (CountItems() >= 2)
            marked = 1;
        else
            marked = -1;
    }
    entries.erase(entries.begin() + i);
    if (marked > i)
        marked--;
    changed();
}

void KobMenuField::MakeEmpty()
{
    entries.clear();
    marked = -1;
    changed();
}

// A negative i clears the mark. Any other must be below CountItems(), since MarkedLabel uses it as
// an index. Unlike choose, this posts no message.
void KobMenuField::SetMarked(int i)
{
    marked = i;
    changed();
}

void KobMenuField::changed()
{
    // An open menu shows the old items: it closes.
    if (menu)
        menu->close();
    update();
}

QRect KobMenuField::fieldRect() const
{
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    // The field has the style's natural combo box height for one line of text, cut to the widget's
    // height. The lower bounds of 1 keep the rectangle from being empty when the label takes up
    // the whole width.
    const int h = std::min(height(), style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                              fontMetrics().size(0, "X"), this)
                                         .height());
    return QRect(divider, 0, std::max(1, width() - divider), std::max(1, h));
}

void KobMenuField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect field = fieldRect();
    if (!title.isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(QRect(0, field.top(), divider, field.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    }
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.rect = field;
    opt.currentText = MarkedLabel();
    if (menu)
        opt.state |= QStyle::State_On | QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, this);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &p, this);
}

void KobMenuField::mousePressEvent(QMouseEvent *event)
{
    // A click on the label or below the field opens nothing.
    if (event->button() == Qt::LeftButton && fieldRect().contains(event->position().toPoint()))
        open_menu();
}

void KobMenuField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Down)
        open_menu();
    else
        QWidget::keyPressEvent(event);
}

void KobMenuField::open_menu()
{
    if (menu || entries.empty())
        return;
    menu = new KobPopUpMenu(QString(), this);
    QAction *at = nullptr;
    for (int i = 0; i < CountItems(); i++) {
        QAction *a = IsSeparator(i) ? menu->AddSeparator() : menu->AddItem(ItemLabel(i));
        // Separators get a number too, so the value stored is the index in entries.
        a->setData(i);
        if (i == marked && !IsSeparator(i)) {
            a->setCheckable(true);
            a->setChecked(true);
            at = a;
        }
    }
    connect(menu, &QMenu::triggered, this, [this](QAction *a) { choose(a->data().toInt()); });
    // Closed, the menu is gone for the field (it deletes itself a little later).
    connect(menu, &QMenu::aboutToHide, this, [this] {
        // The menu hides before it reports the chosen action, so menu is already null when choose
        // runs; choose needs just the index.
        menu = nullptr;
        update();
    });
    const QRect field = fieldRect();
    menu->setMinimumWidth(field.width());
    // Given an action, popup places the menu so that this action lies at the point, which puts the
    // marked item over the field. With no such item, the menu's own corner goes there.
    menu->popup(mapToGlobal(field.topLeft()), at);
    update();
}

void KobMenuField::choose(int i)
{
    if (i < 0 || i >= CountItems())
        return;
    marked = i;
    update();
    // Choosing "Large" in a box named "size" posts "size:Large|". Choosing the item already marked
    // posts as well.
    post_entry(this, control_id(this) + ":" + ItemLabel(i).toStdString() + "|");
}

} // namespace kob::gui
