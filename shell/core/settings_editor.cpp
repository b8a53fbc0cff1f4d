/*
 * Keeps edited setting texts in fEdits, by field name, on top of the values in fLib until Apply
 * writes them. Texts that fail their check are kept as well, so they can be shown with their
 * problem, and the checks run again whenever a problem is asked for. Apply writes only when all
 * edits pass. Groups sets the order in which FirstProblem searches.
 */
#include "shell/core/settings_editor.h"

#include <algorithm>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
const char* const kFirstGroups[] = {"keywords", "text", "tags"};

struct TCaption {
    const char* group;
    const char16_t* caption;
};
const TCaption kCaptions[] = {
    {"keywords", u"Key words"},  {"text", u"Text"},     {"tags", u"Tags"},
    {"wordlist", u"Word lists"}, {"links", u"Links"},   {"plot", u"Plots"},
    {"export", u"Exports"},      {"window", u"Window"},
};
}  // namespace

// The groups in kFirstGroups lead, but only those that really exist; the others follow in the
// order Setting_fields gives them. The second search also drops duplicates.
std::vector<std::string> TSettingsEditor::Groups() {
    std::vector<std::string> all = Setting_fields::SettingGroups();
    std::vector<std::string> ordered;
    for (const char* g : kFirstGroups) {
        if (std::find(all.begin(), all.end(), g) != all.end()) ordered.push_back(g);
    }
    for (const std::string& g : all) {
        if (std::find(ordered.begin(), ordered.end(), g) == ordered.end()) ordered.push_back(g);
    }
    return ordered;
}

// A group without an entry in kCaptions shows its own name, so a new group works before it has a
// caption.
std::u16string TSettingsEditor::GroupCaption(const std::string& group) {
    for (const TCaption& c : kCaptions) {
        if (group == c.group) return c.caption;
    }
    return Utf8ToU16(group);
}

std::vector<const TSettingField*> TSettingsEditor::Fields(const std::string& group) {
    std::vector<const TSettingField*> fields;
    for (const TSettingField& f : Setting_fields::SettingFields()) {
        if (f.group == group) fields.push_back(&f);
    }
    return fields;
}

// A pending edit hides the stored value, even when its text fails the check.
std::string TSettingsEditor::Shown(const TSettingField& f) const {
    auto it = fEdits.find(f.name);
    return it != fEdits.end() ? it->second : Setting_fields::SettingValueText(f, fLib);
}

// Typing the stored value again removes the edit, so nothing is left to apply for that field. Any
// other text is stored before it is checked; false therefore means "kept but not valid", with the
// cause in reason.
bool TSettingsEditor::Edit(const TSettingField& f, const std::string& text, std::string& reason) {
    reason.clear();
    if (text == Setting_fields::SettingValueText(f, fLib)) {
        fEdits.erase(f.name);
        return true;
    }
    fEdits[f.name] = text;
    return Setting_fields::CheckSettingText(f, text, reason);
}

std::string TSettingsEditor::Problem(const TSettingField& f) const {
    auto it = fEdits.find(f.name);
    if (it == fEdits.end()) return {};
    std::string reason;
    return Setting_fields::CheckSettingText(f, it->second, reason) ? std::string() : reason;
}

// An edit whose name no longer finds a field counts as failed, as it does in Apply. With no edits
// the answer is true.
bool TSettingsEditor::AllEditsPass() const {
    for (const auto& [name, text] : fEdits) {
        const TSettingField* f = Setting_fields::FindSettingField(name);
        std::string reason;
        if (!f || !Setting_fields::CheckSettingText(*f, text, reason)) return false;
    }
    return true;
}

// rfind with position 0 is a test for the start only. For a field named "size", "size: too big"
// becomes "too big"; a reason without the prefix is returned unchanged.
std::string TSettingsEditor::ReasonBeside(const TSettingField& f, const std::string& reason) {
    const std::string prefix = f.name + ": ";
    return reason.rfind(prefix, 0) == 0 ? reason.substr(prefix.size()) : reason;
}

// Walks the groups and fields in display order instead of the key order of fEdits, so the problem
// reported is the first one a reader would meet.
std::string TSettingsEditor::FirstProblem() const {
    for (const std::string& group : Groups()) {
        for (const TSettingField* f : Fields(group)) {
            const std::string problem = Problem(*f);
            if (problem.empty()) continue;
            return U16ToUtf8(GroupCaption(group)) + ", " + f->caption + ": " +
                   ReasonBeside(*f, problem);
        }
    }
    return {};
}

// Goes through Edit, so the defaults stay pending until Apply, and a field whose stored value is
// already the default just loses its edit.
void TSettingsEditor::ShowDefaults(const std::string& group) {
    for (const TSettingField* f : Fields(group)) {
        std::string reason;
        Edit(*f, f->defaultText, reason);
    }
}

// The first pass checks every edit and collects one reason for each bad one; if there are any,
// nothing is written and the edits stay.
bool TSettingsEditor::Apply(std::vector<std::string>& reasons) {
    reasons.clear();
    for (const auto& [name, text] : fEdits) {
        const TSettingField* f = Setting_fields::FindSettingField(name);
        std::string reason;
        if (!f) {
            reasons.push_back(name + ": no such setting");
        } else if (!Setting_fields::CheckSettingText(*f, text, reason)) {
            reasons.push_back(reason);
        }
    }
    if (!reasons.empty()) return false;
    if (fEdits.empty()) return true;
    // Automatic saving is off during the loop so that the edits are stored by the one Save below.
    fLib.SetAutoSave(false);
    for (const auto& [name, text] : fEdits) {
        std::string reason;
        // The lookup cannot give null here, because the first pass has already returned on an
        // unknown name.
        Setting_fields::SetSettingFromText(*Setting_fields::FindSettingField(name), text, fLib,
                                           reason);
    }
    fLib.SetAutoSave(true);
    fEdits.clear();
    Velmor_minimal::PostCommandToSelf(kCodeSettingsChanged);
    // By now the values are in fLib, the edits are cleared and the change is announced, so a
    // failed save returns false without undoing any of it.
    if (!fLib.Save()) {
        reasons.push_back("The settings are in use but could not be saved to " + fLib.Path());
        return false;
    }
    return true;
}
