/*
 * Mirrors a menu model and a toolbar model into Qt actions. A change in a model calls Sync; the
 * menu mirror updates its actions in place while the items are the same and rebuilds them when the
 * tree differs, whereas the toolbar mirror makes its actions anew each time. A triggered action
 * goes back to its model item's Click. The maps between items and actions hold bare pointers, so
 * they are valid only for the tree recorded in fShape.
 */
#include "shell/qt/qt_menu_mirror.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"

// The low byte is the key and the flags above it are the modifiers. Qt's codes for A to Z and 0 to
// 9 equal their characters, so scCtrl with 'S' gives Ctrl+S directly, while kKeyF1 + 4 is moved to
// Qt's F5. Other keys give an empty sequence, even with modifiers set.
QKeySequence ToQKeySequence(TShortCut s) {
    const int code = s & 0xFF;
    int key = 0;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        key = code;
    else if (code >= kKeyF1 && code <= kKeyF1 + 11)
        key = Qt::Key_F1 + (code - kKeyF1);
    else if (code == kKeyDelete)
        key = Qt::Key_Delete;
    if (key == 0) return {};
    int mods = 0;
    if (s & scCtrl) mods |= Qt::CTRL;
    if (s & scShift) mods |= Qt::SHIFT;
    if (s & scAlt) mods |= Qt::ALT;
    return QKeySequence(mods | key);
}

TQtMenuMirror::TQtMenuMirror(TMenu* menu, QMenuBar* bar) : fMenu(menu), fBar(bar) {
    fMenu->OnChanged = [this] { Sync(); };
    rebuild();
}

TQtMenuMirror::TQtMenuMirror(TMenu* menu, QMenu* popup) : fMenu(menu), fPopup(popup) {
    fMenu->OnChanged = [this] { Sync(); };
    rebuild();
}

TQtMenuMirror::~TQtMenuMirror() {
    // The callback captured this mirror, so it must be gone before the mirror is.
    if (fMenu) fMenu->OnChanged = nullptr;
}

QAction* TQtMenuMirror::ActionOf(const TMenuItem* item) const {
    auto it = fActions.find(item);
    return it == fActions.end() ? nullptr : it->second;
}

QMenu* TQtMenuMirror::MenuOf(const TMenuItem* item) const {
    auto it = fMenus.find(item);
    return it == fMenus.end() ? nullptr : it->second;
}

void TQtMenuMirror::rebuild() {
    // An action may be the one whose click led here: old ones go once the event is done.
    for (QAction* a : fOwnActions) {
        if (fBar) fBar->removeAction(a);
        if (fPopup) fPopup->removeAction(a);
        // A sub-menu's action belongs to its menu and goes with it.
        if (QMenu* m = a->menu()) {
            m->deleteLater();
        } else {
            a->deleteLater();
        }
    }
    fOwnActions.clear();
    fActions.clear();
    fItems.clear();
    fMenus.clear();
    // The shape is recorded before the closing Sync, which then finds it equal and updates the
    // actions instead of rebuilding again.
    fShape = Menu_items::AllItems(fMenu->Items());
    addItems(fMenu->Items(), fBar ? static_cast<QWidget*>(fBar) : fPopup);
    Sync();
}

void TQtMenuMirror::addItems(const TMenuItem& parent, QWidget* target) {
    std::map<int, QActionGroup*> groups;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = parent.Item(i);
        QAction* a = nullptr;
        // An item with a negative Tag becomes a sub-menu even without children, and sub-menu
        // actions get no click handler.
        if (item.Count() > 0 || item.Tag < 0) {
            auto* sub = new QMenu(ToQ(item.Caption), target);
            a = sub->menuAction();
            fMenus[&item] = sub;
            addItems(item, sub);
        } else {
            a = new QAction(target);
            if (item.IsSeparator) a->setSeparator(true);
            connect(a, &QAction::triggered, this, [this, a] { clicked(a); });
        }
        if (item.RadioGroup != 0) {
            // The groups belong to this one level, so the same RadioGroup number in two sub-menus
            // makes two independent groups. Each group is owned by its first action and goes with
            // it.
            QActionGroup*& g = groups[item.RadioGroup];
            if (!g) g = new QActionGroup(a);
            g->addAction(a);
        }
        a->setData(item.Tag);
        target->addAction(a);
        // Only top-level actions are noted for removal; deeper ones are children of their
        // sub-menus and are deleted with them.
        if (parent.Parent() == nullptr) fOwnActions.push_back(a);
        fActions[&item] = a;
        fItems[a] = &item;
    }
}

void TQtMenuMirror::syncAction(const TMenuItem& item, QAction* a) {
    a->setVisible(item.Visible);
    if (item.IsSeparator) return;
    QString text = ToQ(item.Caption);
    // A short cut that is not live is shown but not bound: the text becomes "Save", a tab and
    // "Ctrl+S", and the key does nothing through this action.
    if (item.ShortCut != 0 && item.ShortCutLive) {
        a->setShortcut(ToQKeySequence(item.ShortCut));
    } else {
        a->setShortcut({});
        // The menu shows text after a tab in its short-cut column.
        if (item.ShortCut != 0)
            text += '\t' + ToQKeySequence(item.ShortCut).toString(QKeySequence::NativeText);
    }
    a->setText(text);
    a->setEnabled(item.Enabled);
    a->setStatusTip(ToQ(item.Hint));
    // Checkable comes first because Qt ignores setChecked(true) on an action that is not
    // checkable. An item that is merely Checked is made checkable so its mark can show.
    a->setCheckable(item.AutoCheck || item.RadioGroup != 0 || item.Checked);
    a->setChecked(item.Checked);
}

// The comparison is of item pointers in order, so adding, removing or moving an item forces a
// rebuild, while a new caption or state does not. The lookup with at() throws if an item of the
// shape was given no action.
void TQtMenuMirror::Sync() {
    if (Menu_items::AllItems(fMenu->Items()) != fShape) {
        rebuild();
        return;
    }
    for (TMenuItem* item : fShape) syncAction(*item, fActions.at(item));
}

void TQtMenuMirror::clicked(QAction* a) {
    // An action replaced by a rebuild but not yet deleted is no longer in the map, and its click
    // is ignored.
    auto it = fItems.find(a);
    if (it == fItems.end()) return;
    TMenuItem* item = it->second;
    Vm_guard::Guarded("menu command", [item] { item->Click(); });
    // Qt has already toggled a checkable action before triggered arrives, so this puts back
    // whatever check mark the model now holds.
    Sync();
}

namespace {
QIcon iconOf(int image) {
    static const QStyle::StandardPixmap kIcons[] = {
        QStyle::SP_DialogOpenButton,   QStyle::SP_DialogSaveButton,
        QStyle::SP_FileIcon,           QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileLinkIcon,       QStyle::SP_FileDialogDetailedView,
        QStyle::SP_BrowserReload,      QStyle::SP_TitleBarContextHelpButton,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_ArrowUp};
    // The table has ten icons, so indexes 0 to 9 give one; -1 or 10 gives an empty icon.
    if (image < 0 || image >= static_cast<int>(std::size(kIcons))) return {};
    return QApplication::style()->standardIcon(kIcons[image]);
}
}  // namespace

TQtToolbarMirror::TQtToolbarMirror(TToolbar* model, QToolBar* bar) : fModel(model), fBar(bar) {
    fModel->OnChanged = [this] { Sync(); };
    Sync();
}

TQtToolbarMirror::~TQtToolbarMirror() {
    if (fModel) fModel->OnChanged = nullptr;
}

// Clears every action on the bar, whoever added it, so the bar must be left to this mirror.
// Deletion waits for the event loop because the click of one of these actions may have led here.
void TQtToolbarMirror::Sync() {
    for (QAction* a : fBar->actions()) {
        fBar->removeAction(a);
        a->deleteLater();
    }
    for (const auto& b : fModel->Buttons()) {
        auto* a = new QAction(iconOf(b->ImageIndex), ToQ(b->Text), fBar);
        a->setData(b->Tag);
        a->setToolTip(ToQ(b->Text));
        a->setVisible(b->Visible);
        // The action keeps a bare pointer to the button, so the model must report a removed button
        // through OnChanged before the old action can be triggered again.
        const TToolButton* button = b.get();
        connect(a, &QAction::triggered, this,
                [button] { Vm_guard::Guarded("toolbar command", [button] { button->Click(); }); });
        fBar->addAction(a);
    }
}
