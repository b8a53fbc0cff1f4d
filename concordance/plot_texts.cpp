/*
 * Supplies the plot lists' wording as plain string constants, some of them used as printf-style
 * formats. A changed text must keep its placeholders in number, kind and order: "Maximum %s = %d"
 * takes a string, then an integer.
 */
#include "concordance/plot_texts.h"

namespace Plot_texts {
const char* const _VMOverall = "Overall";
const char* const _VMVerbNounNoun = "%s: %s %s";
const char* const _VMPlots = "Plots";
const char* const _VMCompute = "Compute";
const char* const _VMContextPlain = "Context";
const char* const _VMMaximumXIs = "Maximum %s = %d";
const char* const _VMEntries = "entries";
const char* const _VMContextLength = "context length";
const char* const _VMYes = "Yes";
const char* const _VMNo = "No";
const char* const _VMFolder = "Folder";
const char* const _VMFilename = "File name";
const char* const _VMConcordance = "Concordance";
const char* const _VMNOfNWantedPerSearchWord = "%d of %d wanted per search-word";
const char* const _VMXList = "%s list";
}  // namespace Plot_texts
