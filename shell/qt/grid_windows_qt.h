// The Qt side of the grid operations' windows: the input box, the Set-column edit
// dialog, the file-name search and replace dialog, the lemma shower ("Lemma forms", a
// sortable table of detail lines with "Print" and "Copy"), and reading a row aloud
// (QTextToSpeech when the module is installed, else nothing). The word-cloud window and
// the "Sort" dialog are not built: asking for them answers "cannot be made".
#pragma once

#include <QWidget>
#include <memory>

#include "shell/core/grid_details.h"
#include "shell/core/grid_operations.h"

class IClipboard;
class QTableWidget;

// TFormLemmaShower: a non-modal window over a table of lines cut into cells.
class TFormLemmaShower : public QWidget {
public:
    // clipboard: where "Copy" puts the text (null: the system clipboard).
    explicit TFormLemmaShower(IClipboard* clipboard = nullptr, QWidget* parent = nullptr);
    // CopyStringData and SetTheHeaders together: the lines, their treatment, the caption.
    void ShowDetails(const TDetailsText& details);
    QTableWidget* Table() const { return fTable; }
    // The whole table as tab-separated lines, the headings first.
    QString AllText() const;
    void CopyAll();
    void PrintAll();
    // A click on a heading sorts on that column, turning the direction round.
    void SortOn(int column);

private:
    void fill();

    QTableWidget* fTable;
    IClipboard* fClipboard;
    TDetailsText fDetails;
    int fSortColumn = -1;
    bool fAscending = true;
};

class TQtGridWindows : public IGridPrompts, public IDetailWindows {
public:
    explicit TQtGridWindows(QWidget* parent, IClipboard* clipboard = nullptr);
    ~TQtGridWindows() override;

    // ---- IGridPrompts ----
    std::optional<std::u16string> InputBox(const std::u16string& caption,
                                           const std::u16string& prompt,
                                           const std::u16string& value) override;
    std::optional<TSetColumnEditResult> EditSetColumn(const std::u16string& text) override;
    std::optional<TFilenameReplaceRequest> SearchAndReplaceFilenames() override;

    // ---- IDetailWindows ----
    void ShowLemmaShower(const TDetailsText& details) override;
    bool MakeWordCloudWindow() override { return false; }
    bool ShowWordCloud(const TWordCloudRequest&, const std::function<TCloudDatum()>&) override {
        return false;
    }
    bool WordCloudOptions(TVelmorianList, TVMBaseDataClass&) override { return false; }
    std::optional<int32_t> SortDialog(TVMBaseDataClass&, int32_t, int32_t, int32_t) override {
        return std::nullopt;
    }
    void Speak(const std::u16string& text, const TSpeechVoice& voice) override;

    // The lemma shower once made (null before).
    TFormLemmaShower* LemmaShower() const { return fShower.get(); }

private:
    QWidget* fParent;
    IClipboard* fClipboard;
    std::unique_ptr<TFormLemmaShower> fShower;
    std::unique_ptr<QObject> fSpeech;  // the speech engine, when there is one
};
