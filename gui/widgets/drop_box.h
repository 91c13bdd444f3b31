// The drop box of DROPBOX: a label, then a field showing the marked item of
// its pop-up menu. Separators are items too (they count and can be marked).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "gui/widgets/control.h"
#include "gui/widgets/popup_menu.h"

namespace kob::gui {

class KobMenuField : public QWidget, public MouseOwner {
    Q_OBJECT
    Q_PROPERTY(QString label READ label)
public:
    KobMenuField(const QRect &frame, const QString &name, const QString &label, QWidget *parent);

    QString label() const { return title; }
    int CountItems() const { return static_cast<int>(entries.size()); }
    // The label of item i; "" for a separator.
    QString ItemLabel(int i) const;
    bool IsSeparator(int i) const { return entries[static_cast<size_t>(i)].separator; }
    // "--" appends a separator, anything else an item; the first item of
    // an empty menu is marked.
    void AddItem(const QString &label);
    // Removes item i; a mark on it moves to a neighbour first.
    void RemoveItem(int i);
    void MakeEmpty();
    int Marked() const { return marked; }
    void SetMarked(int i);
    QString MarkedLabel() const { return marked < 0 ? QString() : ItemLabel(marked); }

    // Where the field lies, which a click opens the menu from.
    QRect fieldRect() const;
    // The menu while it is open.
    KobPopUpMenu *openMenu() const { return menu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Entry {
        QString label;
        bool separator;
    };
    void open_menu();
    // The user chose item i.
    void choose(int i);
    void changed();

    QString title;
    std::vector<Entry> entries;
    int marked = -1;
    int divider;
    QPointer<KobPopUpMenu> menu;
};

} // namespace kob::gui
