/*
 * Builds a tabbed window with one form row per setting field and keeps its widgets in step with
 * fEditor. A change by the user goes from the widget's signal to edited(), which hands the text to
 * fEditor, shows the refusal beside the field and refreshes the buttons. The way back is
 * showStored(), which fills the rows from fEditor with fFilling raised. The constructor makes the
 * pages, the summary and the buttons before its first showStored(), because that call touches all
 * of them.
 */
#include "shell/qt/settings_editor_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/text/utf.h"

namespace {
QString reasonBeside(const TSettingField& f, const std::string& reason) {
    return QString::fromStdString(TSettingsEditor::ReasonBeside(f, reason));
}

QString tipOf(const TSettingField& f) {
    return QString::fromStdString(f.meaning) + QStringLiteral("\n\n") +
           QString::fromStdString(Setting_fields::SettingRangeText(f)) +
           QStringLiteral(" (default: ") +
           QString::fromStdString(f.defaultText.empty() ? "empty" : f.defaultText) +
           QStringLiteral(")");
}
// QSpinBox works in int, so makeEdit gives a wider whole number a line edit instead. With a 32-bit
// int, a range of 0 to 3000000000 fails here, its upper end being above 2147483647.
bool wholeFitsSpinBox(const TSettingField& f) {
    return f.type == TSettingType::Whole && f.min >= INT_MIN && f.max <= INT_MAX;
}
}  // namespace

TSettingsEditorDialog::TSettingsEditorDialog(TSettingsLibrary& lib, const std::string& group,
                                             QWidget* parent)
    : QDialog(parent), fEditor(lib) {
    setObjectName("FormSettingsEditor");
    setWindowTitle(tr("Settings"));
    auto* layout = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    for (const std::string& g : TSettingsEditor::Groups()) {
        // Tabs are added in the order of Groups(), so a tab's index is also its group's index; the
        // defaults button relies on this. A group that matches none leaves the first tab current.
        const int at = fTabs->addTab(makePage(g), ToQ(TSettingsEditor::GroupCaption(g)));
        if (g == group) fTabs->setCurrentIndex(at);
    }
    layout->addWidget(fTabs);
    fSummary = new QLabel(this);
    fSummary->setObjectName("summary");
    fSummary->setStyleSheet(QStringLiteral("color: #b00020;"));
    fSummary->setWordWrap(true);
    layout->addWidget(fSummary);

    fButtons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply |
                                 QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults,
                             this);
    fButtons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("Defaults of this page"));
    connect(fButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fButtons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
    connect(fButtons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { apply(); });
    connect(fButtons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] {
                // currentIndex() is -1 when there are no tabs, hence the check before it indexes
                // groups. The handler refills the rows but does not call apply(), so OK or Apply
                // still has to follow.
                const int page = fTabs->currentIndex();
                const std::vector<std::string> groups = TSettingsEditor::Groups();
                if (page < 0 || page >= static_cast<int>(groups.size())) return;
                fEditor.ShowDefaults(groups[page]);
                showStored();
            });
    layout->addWidget(fButtons);
    showStored();
    resize(sizeHint().expandedTo(QSize(640, 480)));
}

TSettingsEditorDialog::~TSettingsEditorDialog() = default;

QWidget* TSettingsEditorDialog::makePage(const std::string& group) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const TSettingField* f : TSettingsEditor::Fields(group)) {
        // References into a std::map stay valid while later rows are added. The row keeps the
        // pointer from Fields(), so the field itself must outlive the dialog.
        TRow& row = fRows[f->name];
        row.field = f;
        auto* cell = new QWidget(page);
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        row.edit = makeEdit(*f, cell);
        row.edit->setObjectName(QString::fromStdString(f->name));
        row.edit->setToolTip(tipOf(*f));
        row.problem = new QLabel(cell);
        row.problem->setObjectName(QString::fromStdString(f->name + ".problem"));
        row.problem->setStyleSheet(QStringLiteral("color: #b00020;"));
        row.problem->setWordWrap(true);
        line->addWidget(row.edit, 1);
        line->addWidget(row.problem, 1);
        auto* caption = new QLabel(QString::fromStdString(f->caption), page);
        caption->setToolTip(tipOf(*f));
        caption->setBuddy(row.edit);
        form->addRow(caption, cell);
    }
    scroll->setWidget(page);
    return scroll;
}

// Each kind of widget reports its value to edited() as text, a flag as yes or no. The lambdas hold
// f by reference, so f must be the long-lived field and not a copy local to the caller.
QWidget* TSettingsEditorDialog::makeEdit(const TSettingField& f, QWidget* parent) {
    if (f.type == TSettingType::Flag) {
        auto* box = new QCheckBox(parent);
        connect(box, &QCheckBox::toggled, this,
                [this, &f](bool on) { edited(f, on ? "yes" : "no"); });
        return box;
    }
    if (wholeFitsSpinBox(f)) {
        auto* spin = new QSpinBox(parent);
        // The range is set before the signal is connected: a range without the initial 0, such as
        // 5 to 50, moves the value to 5, and edited() would then run before the buttons exist.
        spin->setRange(static_cast<int>(f.min), static_cast<int>(f.max));
        spin->setGroupSeparatorShown(false);
        connect(spin, &QSpinBox::valueChanged, this,
                [this, &f](int v) { edited(f, std::to_string(v)); });
        return spin;
    }
    auto* edit = new QLineEdit(parent);
    if (f.store == TSettingStore::Record && f.type == TSettingType::Text) {
        edit->setMaxLength(static_cast<int>(f.width));
    }
    // textEdited, unlike textChanged, is not emitted by setText(), so filling a line edit reports
    // nothing.
    connect(edit, &QLineEdit::textEdited, this,
            [this, &f](const QString& t) { edited(f, t.toStdString()); });
    return edit;
}

QWidget* TSettingsEditorDialog::EditOf(const std::string& fieldName) const {
    auto it = fRows.find(fieldName);
    return it == fRows.end() ? nullptr : it->second.edit;
}

QAbstractButton* TSettingsEditorDialog::OkButton() const {
    return fButtons->button(QDialogButtonBox::Ok);
}
QAbstractButton* TSettingsEditorDialog::ApplyButton() const {
    return fButtons->button(QDialogButtonBox::Apply);
}

QString TSettingsEditorDialog::ProblemText(const std::string& fieldName) const {
    auto it = fRows.find(fieldName);
    return it == fRows.end() ? QString() : it->second.problem->text();
}

QString TSettingsEditorDialog::SummaryText() const { return fSummary->text(); }

void TSettingsEditorDialog::edited(const TSettingField& f, const std::string& text) {
    // Check boxes and spin boxes also signal when showRow() sets them; without this return,
    // filling the window would be recorded as edits.
    if (fFilling) return;
    std::string reason;
    fEditor.Edit(f, text, reason);
    fRows[f.name].problem->setText(reasonBeside(f, reason));
    updateButtons();
}

void TSettingsEditorDialog::showRow(TRow& row) {
    const std::string shown = fEditor.Shown(*row.field);
    const QString text = QString::fromStdString(shown);
    if (auto* box = qobject_cast<QCheckBox*>(row.edit)) {
        box->setChecked(shown == "yes");
    } else if (auto* spin = qobject_cast<QSpinBox*>(row.edit)) {
        spin->setValue(text.toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(row.edit)) {
        // Setting equal text again would still move the cursor to the end, so it is left alone.
        if (edit->text() != text) edit->setText(text);
    }
    row.problem->setText(reasonBeside(*row.field, fEditor.Problem(*row.field)));
}

void TSettingsEditorDialog::showStored() {
    fFilling = true;
    for (auto& [name, row] : fRows) showRow(row);
    fFilling = false;
    // edited() returned early for the rows just filled, so the buttons and the summary are brought
    // up to date here, once for all rows.
    updateButtons();
}

void TSettingsEditorDialog::updateButtons() {
    const bool pass = fEditor.AllEditsPass();
    // A refusal on another page is named here, so that a disabled OK is never a riddle.
    const QString first = QString::fromStdString(fEditor.FirstProblem());
    fSummary->setText(first);
    fSummary->setVisible(!first.isEmpty());
    OkButton()->setEnabled(pass);
    // With nothing changed and no refusal, OK stays enabled and Apply is greyed.
    ApplyButton()->setEnabled(pass && fEditor.HasPendingEdits());
}

// Joins the refusals into one message, a line each. The rows are refilled after success and
// failure alike, so they show what the editor holds after the attempt; the result tells OK whether
// to close the window.
bool TSettingsEditorDialog::apply() {
    std::vector<std::string> reasons;
    const bool ok = fEditor.Apply(reasons);
    if (!ok) {
        std::string text;
        for (const std::string& r : reasons) text += r + "\n";
        Velmor_error_dlgs::ReportedAFact(this, Utf8ToU16(text));
    }
    showStored();
    return ok;
}
