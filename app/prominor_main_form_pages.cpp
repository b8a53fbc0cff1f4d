// The page half of the key-words window's tool form: the data or empty view, the
// pages of a list type, the lists bound to the pages and the steps of a page switch.
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/prominor_main_form.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/lists/stats_list.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "prominor_stuff/prominor_holder.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "shell/qt/vm_grid.h"

using namespace Prominor_pages;

void TFormProminorWindow::TMainForm::CloseDataAndRefresh() {
    TMainToolsForm::CloseDataAndRefresh();
    setToolHasData();
    // No list is left: the menus and the toolbar (the join button too) as with no data.
    if (!HasData()) fWindow->fitMenu(nullptr);
}

void TFormProminorWindow::TMainForm::setToolHasData() {
    struct TView : Multi_tool_base::IToolDataView {
        TFormProminorWindow* w;
        void SetPageListHasData(bool on) override { Tool_window_list::Instance().SetHasData(on); }
        void RestoreDefaultCursor() override {}
        void SetToolbarAndStatusbarVisibility() override {}
        void ShowToolbarContainer(bool) override {}
        void ShowPager(bool on) override {
            w->fPages->setVisible(on);
            if (on) w->fCentre->setCurrentWidget(w->fPages);
        }
        void ShowEmptyViewPanel(bool on) override {
            if (on) w->fCentre->setCurrentIndex(0);
        }
        void ClearStatusBar() override {
            Statusbar_panel_handlingu::ClearTheStatusBar(w->fForm->AdvOfficeStatusBar1());
        }
        int ActivePageTag() const override {
            QWidget* page = w->fPages->currentWidget();
            return page ? page->property("tag").toInt() : 0;
        }
        void SetPopupMenu(Multi_tool_base::TToolPopup) override {}
        void SetToolNameAndVersion(const std::u16string& name,
                                   const std::u16string& version) override {
            w->fToolName->setText(ToQ(name));
            w->fVersion->setText(ToQ(version));
        }
        void ClearPageLists() override { w->fForm->ForgetPageLists(); }
    } view;
    view.w = fWindow;
    Multi_tool_base::SetToolHasData(view, HasData(), Utf8ToU16(PROMINOR_VERSION_TEXT),
                                    *Ports().controller, [] { My_kpsmall::MyYieldProcess(); });
}

void TFormProminorWindow::TMainForm::RefreshAfterDataChange() {
    setToolHasData();
    SwitchToPage();
}

void TFormProminorWindow::TMainForm::SetUpPagesAndGrids() {
    Multi_tool_base::ResetOpenDialogState();
    QTabWidget* tabs = fWindow->fPages;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTabVisible(i, i != kPageKWDB && i != kPageAssociates);
    }
    // Data that stays (the user may still cancel the open) keeps its pages.
    ShowPageForListType(Data() ? Data()->MainFile.list_type : kListKeyWords);
}

void TFormProminorWindow::TMainForm::ShowPageForListType(TVelmorianList listType) {
    if (listType != kListKeyWords && listType != kListDatabase &&
        listType != kListDatabaseTimeline && listType != kListAssociates) {
        return;
    }
    QTabWidget* tabs = fWindow->fPages;
    const bool kws = listType == kListKeyWords || listType == kListDatabaseTimeline;
    for (int page : {kPageKWs, kPagePlot, kPageLinks, kPageClusters, kPageSourceText}) {
        tabs->setTabVisible(page, kws);
    }
    tabs->setTabVisible(kPageKWDB, listType == kListDatabase || listType == kListAssociates);
    const bool db = listType != kListKeyWords;
    tabs->setTabVisible(kPageKWDBTimeline, db);
    tabs->setTabVisible(kPageAssociates, db);
    tabs->setTabVisible(kPageFilenames, true);
    tabs->setTabVisible(kPageNotes, true);
    switch (listType) {
        case kListKeyWords:
            tabs->setCurrentIndex(kPageKWs);
            break;
        case kListDatabase:
            tabs->setCurrentIndex(kPageKWDB);
            break;
        case kListDatabaseTimeline:
            tabs->setCurrentIndex(kPageKWDBTimeline);
            break;
        default:
            tabs->setCurrentIndex(kPageAssociates);
            break;
    }
}

void TFormProminorWindow::TMainForm::BindListsToPages() {
    T_WholeProminorHolder* h = Holder();
    if (!h) return;
    TOneToolWindowList& pages = Tool_window_list::Instance();
    for (int32_t n = 1; n < pages.Count(); ++n) {
        TVMBaseLemmaMatchCapableList* list = nullptr;
        TGrid_alternatives kind = 0;
        switch (pages.ListTypeAt(n)) {
            case 1:
                list = h->KWList(), kind = 11;
                break;
            case 2:
                list = h->KWDBList(), kind = 12;
                break;
            case 11:
                list = h->Plots(), kind = 16;
                break;
            case 18:
                list = h->KWLinks(), kind = 17;
                break;
            case 24:
                list = h->ClusterList(), kind = 14;
                break;
            case 17:
                // The texts of the key-word list (the database's texts are not reachable yet).
                h->SetVMBaseFilenames(h->KWStats());
                list = h->VMBaseFilenames(), kind = 9;
                break;
            default:
                continue;
        }
        pages.SetListAt(n, list);
        pages.SetGridTypeAt(n, kind);
    }
}

bool TFormProminorWindow::TMainForm::PageStep(TPageStep step) {
    TOneToolWindowList& pages = Tool_window_list::Instance();
    TVM_Grid* grid = currentGrid();
    switch (step) {
        case TPageStep::ClearStatusBar:
            Statusbar_panel_handlingu::ClearTheStatusBar(AdvOfficeStatusBar1());
            return true;
        case TPageStep::BeforePageSwitch:
            fUpdating = dynamic_cast<TVM_Grid*>(Multi_tool_base::BeforePageSwitch(
                pages, fWindow->fPages->currentIndex(), HasData()));
            if (fUpdating) fUpdating->setUpdatesEnabled(false);
            if (!HasData() && fUpdating) {
                fUpdating->setUpdatesEnabled(true);
                fUpdating = nullptr;
            }
            return true;
        case TPageStep::FitMenuForNoGrid:
            fWindow->fitMenu(nullptr);
            return true;
        case TPageStep::StopAutosave:
            return true;
        case TPageStep::BindListsToPages:
            BindListsToPages();
            return true;
        case TPageStep::SetCurrentGridToTab:
            pages.SetCurrentGridToTab(fWindow->fPages->currentIndex() + 1);
            if (!currentGrid() && fUpdating) {
                fUpdating->setUpdatesEnabled(true);
                fUpdating = nullptr;
            }
            return currentGrid() != nullptr;
        case TPageStep::SetGridLanguage:
            return true;
        case TPageStep::ShowToolbarAndRestyle:
            if (grid) {
                SetGridColours();
                grid->GoToCell(1, 1);
            }
            return true;
        case TPageStep::WidthsNotesAndMenu:
            if (Data()) {
                std::vector<std::u16string> notes;
                for (const TVMStringItem& line : Data()->MainNotes().Items()) {
                    notes.push_back(line.text);
                }
                ShowNotes(notes);
            }
            fWindow->fitMenu(grid);
            return true;
        case TPageStep::MatchRowCount:
            if (grid) grid->Reload();
            return true;
        case TPageStep::EndUpdate:
            if (fUpdating) fUpdating->setUpdatesEnabled(true);
            fUpdating = nullptr;
            return true;
        case TPageStep::RecheckMenuItems:
            RecheckMenuItems();
            return true;
    }
    return true;
}
