// The files a run of velmorian-wordlist would write, checked before anything is made: a
// run never writes over one of the files it reads (its texts, the zip archives they are
// in), --force or not, compared by identity rather than by name; a folder is never taken
// for a file; two outputs are never one file.
#pragma once

#include <string>
#include <vector>

#include "platform/stream/file_identity.h"

// The list file of -o OUT: OUT, with ".lst" added when it has no extension. False with
// error when OUT is a folder (or names one by a final "/").
bool OneListTarget(const std::string& output, std::string& list, std::string& error);

// False with error when a target is one of inputs, a folder, in a folder that does not
// exist, the same as another target, or (without force) exists already.
bool CheckTargets(const std::vector<std::string>& targets, const TFileIdentitySet& inputs,
                  bool force, std::string& error);
