// The interface texts of the result holder: notes, exports and batch zips. Texts with
// %s and %d take their arguments in the order the callers pass them (Vm_format).
#pragma once

namespace Holder_texts {
extern const char* const _VMSaving;
extern const char* const _VMNone;
extern const char* const _VMMergedWith;  // file
extern const char* const _VMBugElderSister;
extern const char* const _VMTookX;                  // time text
extern const char* const _VMTookNSeconds;           // seconds
extern const char* const _VMTookNMs;                // milliseconds
extern const char* const _VMNTotalFilesToProcess;   // count
extern const char* const _VMNManyX;                 // count, what
extern const char* const _VMNmanyFilesConvertedTo;  // count, format
extern const char* const _VMNmanyCopiedToX;         // count, folder
extern const char* const _VMUnicode;
extern const char* const _VMHTML;
extern const char* const _VMZippedText;
extern const char* const _VMTemp;
extern const char* const _VMDocumentHeaderEnd;
extern const char* const _VMCutInNTexts;  // count
extern const char* const _VMTagsToIgnore;
extern const char* const _VMXEqualsAndSpan;          // what, tags, span
extern const char* const _VMTagsToTranslateHandled;  // count
extern const char* const _VMTagsToKeepHandled;       // count
extern const char* const _VMTagsToExcludeHandled;    // count
extern const char* const _VMSelectingWithin;
extern const char* const _VMKeepingX;  // context
extern const char* const _VMCuttingX;  // context
extern const char* const _VMNCut;      // count
extern const char* const _VMNKept;     // count
extern const char* const _VMSelectingBetween;
extern const char* const _VMListInUse;  // kind, file
extern const char* const _VMLemmaList;
extern const char* const _VMMatchList;
extern const char* const _VMStopList;
extern const char* const _VMRelationList;
extern const char* const _VMCurrentXSettings;  // what
extern const char* const _VMLanguage;
extern const char* const _VMLanguageUsed;                // language
extern const char* const _VMFontIsAndSizeIs;             // font, size
extern const char* const _VMSymbolsTreatedAsCharacters;  // symbols
extern const char* const _VMAllowedAtPosXOfWord;         // where
extern const char* const _VMAnywhere;
extern const char* const _VMStart;
extern const char* const _VMEnd;
extern const char* const _VMMiddle;
extern const char* const _VMXIncludedTF;  // what, True/False
extern const char* const _VMNumbers;
extern const char* const _VMHyphensSeparateWords;  // True/False
extern const char* const _VMXStartMarkedBy;        // segment, marker
extern const char* const _VMXEndMarkedBy;          // segment, marker
extern const char* const _VMNotMarked;
extern const char* const _VMHeadings;
extern const char* const _VMSentences;
extern const char* const _VMParagraphs;
extern const char* const _VMSections;
extern const char* const _VMFunctionNFound;  // what, count
extern const char* const _VMAdjNoun;         // adjective, noun
extern const char* const _VMTypes;
extern const char* const _VMTokens;
extern const char* const _VMOnlyIf;
extern const char* const _VMParts;
extern const char* const _VMMIxedFormats;  // formats
extern const char* const _VMConvertIntoUnicode;
extern const char* const _VMZipping;
extern const char* const _VMZipFileWillBeInSections;
extern const char* const _VMBatchXZipname;  // date and time
extern const char* const _VMVelmorianList;  // list type
extern const char* const _VMWithColumnTotals;
extern const char* const _VMNotes;
extern const char* const _VMNFound;             // count
extern const char* const _VMXNotFound;          // count
extern const char* const _VMExportAsPlainText;  // tool
extern const char* const _VMTotalVMFormats;     // count, format
extern const char* const _VMClosingNotesAndLists;
extern const char* const _VMFormatNames[9];
}  // namespace Holder_texts
