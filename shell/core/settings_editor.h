// TSettingsEditor: the window's settings editor over the one table of setting fields
// (platform/settings/setting_fields.h) that the command-line velmorian-settings also
// uses, so both share names, ranges and checks. Edits are kept pending and checked as
// they are typed; Apply stores them all or none, saves the library and tells the
// window (code 233 posted to itself). Works on a library it does not own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/settings/setting_fields.h"

class TSettingsLibrary;

constexpr uint32_t kCodeSettingsChanged = 233;

class TSettingsEditor {
public:
    explicit TSettingsEditor(TSettingsLibrary& lib) : fLib(lib) {}

    // The groups in the order the editor shows them: key words, text and tags first.
    static std::vector<std::string> Groups();
    // A group's caption: "Key words", "Text", ...
    static std::u16string GroupCaption(const std::string& group);
    static std::vector<const TSettingField*> Fields(const std::string& group);

    // What the editor shows: the pending edit, else the stored value.
    std::string Shown(const TSettingField& f) const;
    // Keeps text as the field's pending edit; false with the reason when it does not pass
    // the field's check (the edit is kept, so the user can correct it).
    bool Edit(const TSettingField& f, const std::string& text, std::string& reason);
    // The reason a pending edit is refused; empty when it passes or none is pending.
    std::string Problem(const TSettingField& f) const;
    bool HasPendingEdits() const { return !fEdits.empty(); }
    bool AllEditsPass() const;
    // The first refused edit in the order shown, as "<group caption>, <field caption>:
    // <reason>" with the field's own name left out of the reason; empty when all pass.
    std::string FirstProblem() const;
    // A refusal without the field's name in front (the window shows it beside the field).
    static std::string ReasonBeside(const TSettingField& f, const std::string& reason);
    // The group's fields shown at their defaults (pending until Apply).
    void ShowDefaults(const std::string& group);
    void Revert() { fEdits.clear(); }

    // Stores every pending edit, or none when one fails its check; then saves the
    // library. False with the reasons (lib unchanged on a refused edit).
    bool Apply(std::vector<std::string>& reasons);

private:
    TSettingsLibrary& fLib;
    std::map<std::string, std::string> fEdits;  // by field name
};
