// The menus of a window: the menu bar built from the form's top-level menu
// items, submenus for items that hold others, pop-up menus at the pointer.
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include "gui/form_view.h"
#include "gui/menu_keys.h"
#include "gui/qt_convert.h"

namespace le::gui {

namespace {

// The item belongs to a menu of the menu bar, not to a pop-up menu only.
bool inMenuBar(const MenuItem* m) {
    while (m->parentItem()) m = m->parentItem();
    return m->visible();
}

}  // namespace

void FormView::rebuildMenus() {
    menusDirty_ = false;
    window_->menuBar()->clear();
    for (QObject* o : menuObjects_) delete o;
    menuObjects_.clear();
    for (Rec* r : ordered_)
        if (r->kind == Kind::Menu) {
            r->action = nullptr;
            r->menu = nullptr;
            r->stale = true;
        }
    topMenus_ = form_->menuBar();
    for (MenuItem* top : topMenus_) buildMenu(top, window_->menuBar());
}

void FormView::buildMenu(MenuItem* item, QWidget* into) {
    Rec* r = recOf(item);
    if (!r) return;
    if (item->items().empty()) {
        auto* a = new QAction(window_);
        connect(a, &QAction::triggered, this, [this, item] { deliver(item, [item] { item->userClick(); }); });
        into->addAction(a);
        r->action = a;
        menuObjects_.push_back(a);
        return;
    }
    auto* m = new QMenu(window_);
    menuObjects_.push_back(m);
    for (MenuItem* child : item->items()) buildMenu(child, m);
    // Opening a submenu raises its item's Click, whose handler may tick or
    // hide the items about to be shown.
    connect(m, &QMenu::aboutToShow, this, [this, item] {
        deliver(item, [item] { item->userClick(); });
        if (form_ && recOf(item)) syncMenuTree(item);
    });
    into->addAction(m->menuAction());
    r->menu = m;
    r->action = m->menuAction();
}

void FormView::syncMenuTree(MenuItem* item) {
    if (Rec* r = recOf(item); r && (r->stale || r->rev != item->revision())) applyRec(*r);
    for (MenuItem* child : item->items()) syncMenuTree(child);
}

void FormView::applyMenuItem(Rec& r) {
    auto* m = static_cast<MenuItem*>(r.c);
    QAction* a = r.action;
    if (!a) return;
    if (a->isSeparator() != m->isSeparator()) a->setSeparator(m->isSeparator());
    if (!m->isSeparator() && a->text() != qs(m->caption())) a->setText(qs(m->caption()));
    // Only a ticked item is checkable: an unticked one shows no box at all.
    a->setCheckable(m->checked());
    if (m->checked()) a->setChecked(true);
    // While a modal window or a box stands in front of the window, a pop-up
    // menu shows only its items marked reachable as enabled (the others
    // take no choice); the menu bar keeps its look and takes no click.
    a->setEnabled(m->enabled() && (!modalHeld_ || m->reachableUnderModal() || inMenuBar(m)));
    // A stop item takes only the keys aimed at it (gui/menu_keys.h).
    markStopItem(*a, m->reachableUnderModal() && m->items().empty());
    a->setVisible(m->visible());
}

void FormView::updateMenuBarShown() {
    bool any = false;
    // The top-level items as of the last rebuild: a change of the window's
    // controls rebuilds the menus before this runs.
    for (MenuItem* top : topMenus_) any = any || top->visible();
    window_->setMenuBarShown(any);
}

void FormView::popup(MenuItem& menu) {
    if (!form_) return;
    sync();
    Rec* r = recOf(&menu);
    if (!r || !r->menu) return;
    // Not in a loop of its own, which would hold every handler below it (a
    // start's parameter read, a collective walk, waiting in their pumps)
    // until the menu closed: the handler that pops it up ends at once, and
    // a choice made later acts on what the station kept for the menu (the
    // engine of the row or the strip clicked).
    r->menu->popup(QCursor::pos());
}

}  // namespace le::gui
