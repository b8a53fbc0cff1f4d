// TFormProminorWindow: the program's main window: the styled tool form
// (TUtilitiesBaseRepositoryForm) with its panel status bar, the empty view with the
// tool's name and version, the Settings menu that opens the settings editor, and the
// result pages (a grid per list, the source text and the notes), registered in the
// program's page list at creation. Owns the core form and the pages; the ports and the
// lists shown are the composition root's.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/customisable_menus.h"
#include "shell/core/utilities_base_form.h"

class IControllerLink;
class IFileChooser;
class QPlainTextEdit;
class QTextEdit;
class QTimer;
class TMainToolsForm;
class TVM_Grid;
class QLabel;
class QMenu;
class QToolBar;
class TDataModuleVelmorian;
class TMenuFitting;
class TMenuSettingsOwner;
class TQtMenuMirror;
class TQtToolbarMirror;
class QStackedWidget;
class QTabWidget;
class TKeyWordList;
class TQtPager;
class TQtFormView;
class TQtMessagePort;
class TQtPanelStatusBar;
struct TPostedMessage;

class TFormProminorWindow : public QMainWindow {
public:
    // `messages` (may be null) delivers posted messages to this window.
    TFormProminorWindow(TUtilitiesPorts ports, TQtMessagePort* messages);
    ~TFormProminorWindow() override;

    // The second phase of creation: the form's create step, once constructed. The
    // parameters after the program's name are acted on when the event loop is idle.
    void Start(std::vector<std::string> params = {});
    TUtilitiesBaseRepositoryForm& Form();
    // The key-words window's tool form (its data, opening and closing).
    TMainToolsForm& ToolForm();
    // The open and save choosers (not owned; null: nothing can be chosen).
    void SetFileChooser(IFileChooser* chooser);
    TQtPanelStatusBar* StatusBarWidget() const { return fStatusBar; }
    // Opens the settings editor at a group of setting fields ("keywords", "text").
    void OpenSettingsEditor(const std::string& group);
    // Shows a key-word list (not owned; null: none) on the "KWs" page.
    void ShowKeyWordList(TKeyWordList* list);
    QTabWidget* Pages() const { return fPages; }

    // The shared data module's menus: the main menu (fitted to the list on show), the grid
    // popup and the toolbar, built from the customisable lists.
    TDataModuleVelmorian& DataModule() const { return *fModule; }
    TMenuFitting& MenuFitting() const { return *fMenuFitting; }
    TMenu& GridPopup() { return fGridPopup; }
    QMenu* GridPopupWidget() const { return fGridPopupWidget; }
    QToolBar* ToolbarWidget() const { return fToolbarWidget; }
    // Rebuilds the grid popup and the toolbar from the customisable lists.
    void BuildPopupAndToolbar();
    // The window's one command handler for every menu item, popup item and button.
    void MenuCommand(TMenuItem& item);
    // Opens the file in Multi_tool_base::MainFileRec() in place of the tool form's
    // OpenMainFile when set; dropped files go through it.
    std::function<bool()> onOpenMainFile;
    // The autosave timer: armed while the tool form's interval is above 0.
    QTimer* AutosaveTimer() const { return fAutosaveTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class TMainForm;
    class TGridHost;
    void buildMenus();
    void buildEmptyView();
    void applyMenuStyle();
    void buildPages();
    void handleMessage(const TPostedMessage& m);
    // The menu, popup and toolbar fitted to the grid's list (null: no grid), the join
    // buttons shown for its list type (ShowJoinButtonsForListType).
    void fitMenu(TVM_Grid* grid);
    // The timer follows the tool form's autosave interval.
    void followAutosave();

    TQtFormView* fView;  // a child of this window
    std::unique_ptr<TMainForm> fForm;
    TQtPanelStatusBar* fStatusBar = nullptr;
    TQtMessagePort* fMessages;
    IDesktop* fDesktop;
    IFileChooser* fChooser = nullptr;
    IControllerLink* fController;
    // The program-wide module, or one of the window's own when none was created.
    std::unique_ptr<TMenuSettingsOwner> fOwnModule;
    TDataModuleVelmorian* fModule = nullptr;
    std::unique_ptr<TMenuFitting> fMenuFitting;
    TMenu fGridPopup;
    TToolbar fToolbar;
    std::vector<TIntegerAndPointerRec> fToolbarPairs;
    QMenu* fGridPopupWidget = nullptr;
    QToolBar* fToolbarWidget = nullptr;
    // Declared after the models they show, so that they go first.
    std::unique_ptr<TQtMenuMirror> fMainMenuMirror;
    std::unique_ptr<TQtMenuMirror> fGridPopupMirror;
    std::unique_ptr<TQtToolbarMirror> fToolbarMirror;
    QLabel* fToolName = nullptr;
    QLabel* fVersion = nullptr;
    QStackedWidget* fCentre = nullptr;  // the empty view or the pages
    QTabWidget* fPages = nullptr;
    QTextEdit* fSourceText = nullptr;
    QPlainTextEdit* fNotes = nullptr;
    QTimer* fAutosaveTimer = nullptr;
    std::unique_ptr<TQtPager> fPager;
    std::unique_ptr<TGridHost> fGridHost;
};
