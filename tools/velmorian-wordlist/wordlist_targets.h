// The files a run of velmorian-wordlist would write, checked before anything is made: a
// run never writes over one of the files it reads (its texts, the zip archives they are
// in), --force or not, compared by identity rather than by name; a folder is never taken
// for a file; two outputs are never one file.
#pragma once

#include <string>
#include <vector>

#include "platform/stream/file_identity.h"

// What a run reads: its files by identity (texts, zip archives) and the folders it takes
// texts from (with or without their sub-folders).
struct TRunInputs {
    TFileIdentitySet files;
    std::vector<std::pair<std::string, bool>> folders;
    // Whether path is an existing file of one of the folders.
    bool InFolders(const std::string& path) const;
};

// The list file of -o OUT: OUT, with ".lst" added when it has no extension. False with
// error when OUT is a folder (or names one by a final "/").
bool OneListTarget(const std::string& output, std::string& list, std::string& error);

// False with error when a target is one of the inputs or an existing file of their
// folders, a folder, in a folder that does not exist, the same as another target, or
// (without force) exists already.
bool CheckTargets(const std::vector<std::string>& targets, const TRunInputs& inputs, bool force,
                  std::string& error);
