// TQtMenuMirror: shows a TMenu (shell/core/menu_items.h) as Qt menus, one QAction per
// item carrying its tag (QAction::data), and follows the model: each update of the menu
// syncs captions, visibility, checks and short-cuts, and rebuilds the actions when the
// items themselves changed. A short-cut is bound only on the item that claims it; the
// others show it as text. Clicks run the item's Click() through Vm_guard::Guarded.
// TQtToolbarMirror does the same for a TToolbar. The owner holds a mirror; the models and
// the widgets must outlive it.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <map>
#include <vector>

#include "shell/core/customisable_menus.h"
#include "shell/core/menu_items.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

QKeySequence ToQKeySequence(TShortCut s);

class TQtMenuMirror : public QObject {
public:
    // The menu's top-level items become the bar's menus (a menu bar) or its items (a popup).
    TQtMenuMirror(TMenu* menu, QMenuBar* bar);
    TQtMenuMirror(TMenu* menu, QMenu* popup);
    ~TQtMenuMirror() override;

    void Sync();
    QAction* ActionOf(const TMenuItem* item) const;
    // The QMenu of a sub-menu item, or of a top-level menu.
    QMenu* MenuOf(const TMenuItem* item) const;

private:
    void rebuild();
    void addItems(const TMenuItem& parent, QWidget* target);
    void syncAction(const TMenuItem& item, QAction* a);
    void clicked(QAction* a);

    TMenu* fMenu;
    QMenuBar* fBar = nullptr;
    QMenu* fPopup = nullptr;
    std::vector<TMenuItem*> fShape;
    std::map<const TMenuItem*, QAction*> fActions;
    std::map<const QAction*, TMenuItem*> fItems;
    std::map<const TMenuItem*, QMenu*> fMenus;
    std::vector<QAction*> fOwnActions;
};

class TQtToolbarMirror : public QObject {
public:
    TQtToolbarMirror(TToolbar* model, QToolBar* bar);
    ~TQtToolbarMirror() override;
    void Sync();

private:
    TToolbar* fModel;
    QToolBar* fBar;
};
