// TSettingsEditorDialog: the settings editor's window (Settings menu). One page per
// group of the shared setting fields; each field gets an edit by its type, its range
// and meaning as a tip, and its refusal shown beside it as it is typed. OK and Apply
// store through TSettingsEditor (shell/core/settings_editor.h), which does all checks.
#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "shell/core/settings_editor.h"

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QTabWidget;
class QWidget;

class TSettingsEditorDialog : public QDialog {
public:
    // Opens at `group` (a table group such as "keywords"); edits lib (not owned).
    TSettingsEditorDialog(TSettingsLibrary& lib, const std::string& group,
                          QWidget* parent = nullptr);
    ~TSettingsEditorDialog() override;

    // The edit of a field (its object name is the field's name); null when absent.
    QWidget* EditOf(const std::string& fieldName) const;
    QAbstractButton* OkButton() const;
    QAbstractButton* ApplyButton() const;
    const TSettingsEditor& Editor() const { return fEditor; }
    // The text beside a field: its refusal, or empty.
    QString ProblemText(const std::string& fieldName) const;
    // The first refusal of any page, named by page and field; empty when all pass.
    QString SummaryText() const;

private:
    struct TRow {
        const TSettingField* field = nullptr;
        QWidget* edit = nullptr;
        QLabel* problem = nullptr;
    };
    QWidget* makePage(const std::string& group);
    QWidget* makeEdit(const TSettingField& f, QWidget* parent);
    void edited(const TSettingField& f, const std::string& text);
    void showStored();
    void showRow(TRow& row);
    void updateButtons();
    bool apply();

    TSettingsEditor fEditor;
    QTabWidget* fTabs = nullptr;
    QDialogButtonBox* fButtons = nullptr;
    QLabel* fSummary = nullptr;
    std::map<std::string, TRow> fRows;
    bool fFilling = false;
};
