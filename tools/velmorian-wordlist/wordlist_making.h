// What velmorian-wordlist does with the program's own word-list code: it gathers the
// texts the user named into the chosen texts (a text, the texts of a folder with its
// sub-folders and the zip archives inside, or the entries of a zip archive), makes a
// word list with the word-list holder, saves it as a word-list file (.lst) and, when
// asked, writes it through the holder's plain-text export.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/chosen_texts/vm_file_details.h"
#include "platform/stream/file_identity.h"

class TToolChosenTexts : public TVMFileDetails {
public:
    TToolChosenTexts();

    // Adds what path names: a plain text (whatever its name), the texts of a folder that
    // match mask, or the entries of a zip archive that match mask. False (with error)
    // when path names nothing readable or adds no text.
    bool AddInput(const std::string& path, const std::string& mask, bool subFolders,
                  std::string& error);
    // A chosen-texts list of text i alone.
    std::unique_ptr<TToolChosenTexts> OnlyText(int32_t i);
    // The text's name for messages: "folder/name" or "archive|entry".
    std::string DisplayName(int32_t i) const;
    // The file name a list of text i gets without its extension: the text's safe base
    // name (for an archive entry, the entry's) without its extension; "text<i + 1>"
    // when nothing is left.
    std::string OutputStem(int32_t i) const;
    // The files the texts are read from: each plain text and each zip archive.
    TFileIdentitySet InputFiles() const;
    // The folders named to AddInput (canonical), with whether their sub-folders were read.
    const std::vector<std::pair<std::string, bool>>& InputFolders() const { return fFolders; }

private:
    std::vector<std::pair<std::string, bool>> fFolders;
    bool addZip(const std::string& path, const std::string& mask, std::string& error);
};

struct TMadeWordlist {
    int32_t entries = 0;        // rows of the word list
    int64_t running_words = 0;  // tokens of the texts
    int32_t texts = 0;          // texts the list was made of
};

// Makes one word list of every text in `texts` and saves it as listPath (atomically),
// then, when exportPath is not empty, writes the tab-separated export there: a heading
// line and the holder's export of every column. False with error on any failure;
// nothing is left at listPath or exportPath then.
bool MakeAndSaveWordlist(TToolChosenTexts& texts, const std::string& listPath,
                         const std::string& exportPath, TMadeWordlist& made, std::string& error);

// When a text was read as 8-bit text, says on stderr (once) which code page was used and
// how to choose another; program names the program in the message.
void TellEightBitCodePage(const char* program);
