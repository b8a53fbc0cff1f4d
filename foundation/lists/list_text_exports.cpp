// The RTF, plain-text and XML cell exports of TVMBaseLemmaMatchCapableList, and the
// header lines of a plain-text export.
#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/lists/list_texts.h"
#include "foundation/text_reading/text_helpers.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
// Colours (0x00BBGGRR): data in black, headings in dark blue, the search word in red.
constexpr uint32_t kBaseTextColour = 0x000000;
constexpr uint32_t kHeadingColour = 0x800000;
constexpr uint32_t kSearchWordColour = 0x0000FF;
constexpr double kDataPoints = 10;
constexpr double kHeadingPoints = 12;

// An empty datum gives an empty text, a number is formatted according to its number_kind, and
// every other kind is written as prefix, word and suffix joined without separators.
std::u16string cellText(const TGrid_data_rec& d) {
    switch (d.kind) {
        case TGridDatumKind::Empty:
            return {};
        case TGridDatumKind::Number:
            return TVMBaseDataClass::FormatDataAsString(d.number, d.number_kind);
        default:
            return d.prefix + d.word + d.suffix;
    }
}
}  // namespace

bool TVMBaseLemmaMatchCapableList::IsConcordanceLineColumn(int32_t ATrueCol) {
    // Both tests are needed: the main word column holds running lines only in a list of
    // concordance type.
    return ListType() == kListTypeConcordance && ATrueCol == MainWordColumn();
}

void TVMBaseLemmaMatchCapableList::DoExportaCellToRTF(const TGrid_data_rec& data,
                                                      int32_t /*ADataRow*/, int32_t ATrueColumn,
                                                      TRtfWriter& RTFEdit) {
    // A negative row number marks a heading cell.
    const bool heading = data.row < 0;
    // Starts from the writer's current format and changes only size and colour, so its other
    // attributes carry over to this cell.
    TRtfCharFormat f = RTFEdit.CharFormat();
    f.points = heading ? kHeadingPoints : kDataPoints;
    f.colour = RTFEdit.AddColour(heading ? kHeadingColour : kBaseTextColour);
    RTFEdit.SetCharFormat(f);
    // Headings are excluded because the caption of a concordance column is plain text with no
    // centre word to split out and colour.
    if (!heading &&
        (data.kind == TGridDatumKind::ConcordanceLine || IsConcordanceLineColumn(ATrueColumn))) {
        ExportConcLineToRTF(data, RTFEdit);
        return;
    }
    RTFEdit.Write(cellText(data));
    // Each cell ends with a tab, the last one in a row included; ExportConcLineToRTF does the same
    // for its cells.
    RTFEdit.Tab();
}

void TVMBaseLemmaMatchCapableList::ExportConcLineToRTF(const TGrid_data_rec& dr,
                                                       TRtfWriter& RTFEdit) {
    const TThreeSectionsOFConcLine s = ConcLinein3Sections(dr);
    // The colour in force is remembered so that the right context can return to it after the
    // search word. It is the one DoExportaCellToRTF has just set, so a caller coming from
    // elsewhere must choose its text colour first.
    const int32_t base = RTFEdit.CharFormat().colour;
    RTFEdit.Write(s.left);
    RTFEdit.SetColour(RTFEdit.AddColour(kSearchWordColour));
    RTFEdit.Write(s.centre);
    RTFEdit.SetColour(base);
    RTFEdit.Write(s.right);
    RTFEdit.Tab();
}

std::u16string TVMBaseLemmaMatchCapableList::ExportedConcLineToTXT(const TGrid_data_rec& dr) {
    const TThreeSectionsOFConcLine s = ConcLinein3Sections(dr);
    // Joining the three sections gives back the line as shortened by ConcLinein3Sections, with the
    // blanks next to the centre word still in the side sections.
    return s.left + s.centre + s.right;
}

std::u16string TVMBaseLemmaMatchCapableList::DoExportaCellToTXT(const TGrid_data_rec& data,
                                                                int32_t /*ADataRow*/,
                                                                int32_t ATrueColumn) {
    // Concordance lines return before the angle bracket step, so in_angle_brackets has no effect
    // on them.
    if (data.kind == TGridDatumKind::ConcordanceLine || IsConcordanceLineColumn(ATrueColumn))
        return ExportedConcLineToTXT(data);
    const std::u16string text = cellText(data);
    return data.in_angle_brackets ? u"<" + text + u">" : text;
}

std::u16string TVMBaseLemmaMatchCapableList::DoExportaCellToXML(const TGrid_data_rec& data,
                                                                int32_t /*ADataRow*/,
                                                                int32_t ATrueColumn) {
    // A column without a heading is passed on with an empty caption, so the element name then
    // rests on what XMLNameFromHeading makes of an empty text.
    const TGridHeading* h = GridHeadings().OfTrueColumn(ATrueColumn);
    const std::u16string name =
        Text_helpers::XMLNameFromHeading(h ? h->caption : std::u16string(), 0);
    // Uses the same choice between concordance line and plain cell as the text export, but leaves
    // out the angle brackets. The escaping further down covers only this text; the quotes around
    // it are added afterwards and stay literal.
    const std::u16string text =
        (data.kind == TGridDatumKind::ConcordanceLine || IsConcordanceLineColumn(ATrueColumn))
            ? ExportedConcLineToTXT(data)
            : cellText(data);
    return u"<" + name + u">\"" + Text_helpers::XMLTextEscaped(text) + u"\"</" + name + u">";
}

TVMStringList TVMBaseLemmaMatchCapableList::ExportAsTabDelimitedTextHeaders() {
    using namespace List_texts;
    // Gives two lines in a fixed order: the list's type name, then its number of entries. The
    // captions are upper-cased before they go into the pattern, while the values are left as they
    // are.
    TVMStringList lines;
    lines.Add(Utf8ToU16(Vm_format::Format(
        "<Name=\"%s\";Value=\"%s\">", UpperCase(Utf8ToU16(_VMList)), ListTypeName(ListType()))));
    // The caption is built from two separate texts through the _VMAdjNoun pattern, so that pattern
    // must take exactly two strings.
    const std::u16string total = Utf8ToU16(Vm_format::Format(_VMAdjNoun, _VMTotal, _VMEntries));
    lines.Add(
        Utf8ToU16(Vm_format::Format("<Name=\"%s\";Value=\"%d\">", UpperCase(total), Count())));
    return lines;
}
