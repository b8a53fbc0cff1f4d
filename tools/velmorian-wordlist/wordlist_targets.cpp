/*
 * Settles the -o path and refuses output paths that would clash with the run's inputs or with each
 * other. CheckTargets takes the targets in order and stops at the first that fails, with InFolders
 * as its test for files in the source folders. The tests read the disk but create nothing, so a
 * refusal leaves it as it was.
 */
#include "wordlist_targets.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
}  // namespace

// output must not be empty, since back() needs a last character; takeValue refuses empty option
// values.
bool OneListTarget(const std::string& output, std::string& list, std::string& error) {
    std::error_code ec;
    if (output.back() == '/' || fs::is_directory(output, ec) ||
        fs::path(output).filename() == "." || fs::path(output).filename() == "..") {
        error = output + ": is a folder; -o wants the name of the list file (--each DIR makes " +
                "one list per text in a folder)";
        return false;
    }
    // "lists/en" becomes "lists/en.lst", while "lists/en.txt" and "lists/en.v2" stay as given.
    list = fs::path(output).extension().empty() ? output + ".lst" : output;
    return true;
}

bool TRunInputs::InFolders(const std::string& path) const {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return false;
    for (const auto& [folder, withSubFolders] : folders) {
        const fs::path parent = file.parent_path();
        if (parent == folder) return true;
        if (!withSubFolders) continue;
        const std::string p = parent.string(), f = fs::path(folder).string();
        // The "/" test keeps out folders that merely share a beginning: with f "/c/en", the parent
        // "/c/english" matches five characters but has "g" next.
        if (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/')
            return true;
    }
    return false;
}

bool CheckTargets(const std::vector<std::string>& targets, const TRunInputs& inputs, bool force,
                  std::string& error) {
    std::set<std::string> seen;
    for (const std::string& t : targets) {
        std::error_code ec;
        // Compared by normalised name, as the targets need not exist yet: "out/a.lst" and
        // "out/./a.lst" give the same norm.
        const std::string norm = fs::absolute(t, ec).lexically_normal().string();
        if (!seen.insert(norm).second) {
            error = t + ": two outputs would be this same file; rename one or run them apart";
            return false;
        }
        if (inputs.files.Holds(t)) {
            error = t + ": is a file this run reads texts from; it is never written over " +
                    "(choose another name)";
            return false;
        }
        if (inputs.InFolders(t)) {
            error = t + ": is a file of a folder this run reads texts from; it is never " +
                    "written over (choose another name or folder)";
            return false;
        }
        if (fs::is_directory(t, ec)) {
            error = t + ": is a folder";
            return false;
        }
        const fs::path parent = fs::path(t).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec)) {
            error = t + ": there is no folder " + parent.string();
            return false;
        }
        // force lifts this test alone; the ones above hold with or without it.
        if (!force && exists(t)) {
            error = t + ": exists already (use --force to replace it)";
            return false;
        }
    }
    return true;
}
