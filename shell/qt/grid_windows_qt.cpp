/*
 * Provides the Qt windows a list grid needs: a table of lemma forms, a few modal prompts and
 * speech. The lemma window keeps its data in fDetails and treats the table as a view of it, so
 * sorting reorders the stored lines and then refills the table. Copying and printing read the
 * table back as text, so they follow the order on screen. The prompts return no value when
 * cancelled, while the lemma window and the speech engine are made on first use and kept for later
 * calls.
 */
#include "shell/qt/grid_windows_qt.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#ifdef PROMINOR_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

#include "platform/qt/qt_ports.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"
#include "shell/qt/tool_window_qt.h"

// ---------------------------------------------------------------- lemma shower

TFormLemmaShower::TFormLemmaShower(IClipboard* clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window), fTable(new QTableWidget(this)), fClipboard(clipboard) {
    setObjectName("FormLemmaShower");
    setWindowTitle(tr("Lemma forms"));
    resize(560, 420);
    fTable->setObjectName("VMSimpleVirtualGrid1");
    fTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fTable->verticalHeader()->setVisible(false);
    fTable->horizontalHeader()->setStretchLastSection(true);
    // With this policy the table's own actions form its context menu, so adding the two actions
    // below is all the menu needs.
    fTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* print = new QAction(tr("Print"), fTable);
    auto* copy = new QAction(tr("Copy"), fTable);
    fTable->addAction(print);
    fTable->addAction(copy);
    connect(print, &QAction::triggered, this,
            [this] { Vm_guard::Guarded("lemma forms", [this] { PrintAll(); }); });
    connect(copy, &QAction::triggered, this,
            [this] { Vm_guard::Guarded("lemma forms", [this] { CopyAll(); }); });
    connect(fTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Vm_guard::Guarded("lemma forms", [this, c] { SortOn(c); }); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTable);
}

void TFormLemmaShower::ShowDetails(const TDetailsText& details) {
    fDetails = details;
    // No column counts as sorted in new details, so the first click on any heading sorts
    // ascending.
    fSortColumn = -1;
    setWindowTitle(ToQ(details.caption));
    fill();
}

// Rebuilds the whole table from fDetails, after new details as well as after each sort.
void TFormLemmaShower::fill() {
    const std::vector<TVMStringItem>& lines = fDetails.lines.Items();
    int columns = static_cast<int>(fDetails.headers.size());
    std::vector<std::vector<std::u16string>> cells;
    cells.reserve(lines.size());
    for (const TVMStringItem& l : lines) {
        cells.push_back(Lemma_shower::CellsOfLine(l, fDetails.parse_treatment));
        // The widest line may have more cells than there are headers: 3 headers and a line of 5
        // cells give 5 columns, the last two without a header item.
        columns = std::max(columns, static_cast<int>(cells.back().size()));
    }
    // Removes the old items and header labels but not the dimensions, which is why counts and
    // labels are set again.
    fTable->clear();
    fTable->setColumnCount(columns);
    fTable->setRowCount(static_cast<int>(lines.size()));
    QStringList headers;
    for (const std::u16string& h : fDetails.headers) headers << ToQ(h);
    fTable->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        for (int c = 0; c < static_cast<int>(cells[static_cast<size_t>(r)].size()); ++c) {
            const QString text = ToQ(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            auto* item = new QTableWidgetItem(text);
            bool number = false;
            // Thousands commas and percent signs are stripped from a copy, as remove() edits in
            // place and the cell must keep its text. So "1,234" and "12.5%" align right, while
            // "n/a" and an empty cell align left.
            QString(text).remove(',').remove('%').toDouble(&number);
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it on the next clear().
            fTable->setItem(r, c, item);
        }
    }
    fTable->resizeColumnsToContents();
}

// Builds tab-separated lines with the headings first and no newline at the end. A missing header
// or cell becomes an empty string, so the columns stay in step.
QString TFormLemmaShower::AllText() const {
    QStringList out;
    QStringList heads;
    for (int c = 0; c < fTable->columnCount(); ++c) {
        const QTableWidgetItem* h = fTable->horizontalHeaderItem(c);
        heads << (h ? h->text() : QString());
    }
    out << heads.join('\t');
    for (int r = 0; r < fTable->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < fTable->columnCount(); ++c) {
            const QTableWidgetItem* i = fTable->item(r, c);
            row << (i ? i->text() : QString());
        }
        out << row.join('\t');
    }
    return out.join('\n');
}

void TFormLemmaShower::CopyAll() {
    if (fClipboard) {
        fClipboard->SetText(FromQ(AllText()));
    } else {
        // Without a clipboard from the constructor, a temporary Qt one takes the text.
        TQtClipboard().SetText(FromQ(AllText()));
    }
}

void TFormLemmaShower::PrintAll() {
    Tool_window_qt::PrintStringsWithPreview(this, windowTitle(), AllText(), true, false);
}

void TFormLemmaShower::SortOn(int column) {
    // Clicking the same column again flips the direction, and a different column starts ascending:
    // clicks on 2, 2, 0 sort ascending, descending, ascending.
    fAscending = column == fSortColumn ? !fAscending : true;
    fSortColumn = column;
    // Works on the stored lines because fill discards the table's items. The parse treatment is
    // the one fill uses to split lines into cells, so the column number means the same in both.
    Lemma_shower::SortLines(fDetails.lines, fDetails.parse_treatment, column, fAscending,
                            fDetails.top_line_separate);
    fill();
}

// ---------------------------------------------------------------- the windows

TQtGridWindows::TQtGridWindows(QWidget* parent, IClipboard* clipboard)
    : fParent(parent), fClipboard(clipboard) {}

TQtGridWindows::~TQtGridWindows() = default;

std::optional<std::u16string> TQtGridWindows::InputBox(const std::u16string& caption,
                                                       const std::u16string& prompt,
                                                       const std::u16string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(fParent, ToQ(caption), ToQ(prompt),
                                               QLineEdit::Normal, ToQ(value), &ok);
    // Cancelling gives nullopt, whereas OK on an empty field gives an empty string; callers can
    // tell the two apart.
    if (!ok) return std::nullopt;
    return FromQ(text);
}

std::optional<TSetColumnEditResult> TQtGridWindows::EditSetColumn(const std::u16string& text) {
    QDialog dialog(fParent);
    dialog.setObjectName("FormSetColumnEdit");
    dialog.setWindowTitle(QObject::tr("Set column"));
    auto* edit = new QLineEdit(ToQ(text), &dialog);
    auto* colourButton = new QPushButton(QObject::tr("Colour..."), &dialog);
    TSetColumnEditResult result;
    // Captures the local result by reference, which works because the button can only be clicked
    // while exec() below is running.
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(Qt::white, &dialog);
        // Cancelling the colour dialog returns an invalid colour and leaves any earlier choice in
        // place.
        if (!c.isValid()) return;
        result.colour_changed = true;
        // Masks off the alpha byte to leave 0xRRGGBB: opaque red 0xFFFF0000 becomes 0xFF0000.
        result.colour = static_cast<uint32_t>(c.rgb() & 0xFFFFFF);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QObject::tr("Category"), edit);
    form->addRow(QString(), colourButton);
    form->addRow(buttons);
    // Cancel drops a colour already picked along with the text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    result.text = FromQ(edit->text());
    return result;
}

std::optional<TFilenameReplaceRequest> TQtGridWindows::SearchAndReplaceFilenames() {
    QDialog dialog(fParent);
    dialog.setObjectName("FormSearchAndReplaceFilename");
    dialog.setWindowTitle(QObject::tr("Search and Replace -- filenames"));
    auto* search = new QLineEdit(&dialog);
    auto* replace = new QLineEdit(&dialog);
    auto* whole = new QCheckBox(QObject::tr("whole file names only"), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QObject::tr("Search for"), search);
    form->addRow(QObject::tr("Replace with"), replace);
    form->addRow(QString(), whole);
    form->addRow(buttons);
    // An empty search text counts as a cancel, since there is nothing to look for; an empty
    // replacement is passed on as it is.
    if (dialog.exec() != QDialog::Accepted || search->text().isEmpty()) return std::nullopt;
    return TFilenameReplaceRequest{FromQ(search->text()), FromQ(replace->text()),
                                   whole->isChecked()};
}

void TQtGridWindows::ShowLemmaShower(const TDetailsText& details) {
    // One window serves every call, so new details replace those on show. Raising it matters when
    // it is already open behind another window.
    if (!fShower) fShower = std::make_unique<TFormLemmaShower>(fClipboard, fParent);
    fShower->ShowDetails(details);
    fShower->show();
    fShower->raise();
}

void TQtGridWindows::Speak(const std::u16string& text, const TSpeechVoice& voice) {
#ifdef PROMINOR_HAVE_TEXTTOSPEECH
    if (!fSpeech) fSpeech = std::make_unique<QTextToSpeech>();
    // The cast relies on this method being where fSpeech is filled, always with a QTextToSpeech.
    auto* speech = static_cast<QTextToSpeech*>(fSpeech.get());
    // An empty or unknown name leaves the engine's voice alone, and as the engine is reused, that
    // may be the voice set by an earlier call. If several voices share the name, the last one
    // listed is used.
    if (!voice.name.empty()) {
        for (const QVoice& v : speech->availableVoices())
            if (v.name() == ToQ(voice.name)) speech->setVoice(v);
    }
    speech->say(ToQ(text));
#else
    (void)text;
    (void)voice;
#endif
}
