#pragma once

class QWidget;

namespace halvo {

class CEditSession;
class CHalvoEditorDoc;

// "印刷" and "PDF出力" of a layout: the sheet setup dialog, whose settings
// and title block become the layout's design data (one undoable step when
// they changed), then the print dialog or the file to write. id is
// ID_LAYOUT_PRINT or ID_LAYOUT_PDF. The PDF replaces an existing file only
// once it is complete; failures are told in a message box.
void RunSheetCommand(int id, QWidget* parent, CHalvoEditorDoc& doc, CEditSession* session);

} // namespace halvo
