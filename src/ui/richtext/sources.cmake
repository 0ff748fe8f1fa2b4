# The rich-text editor, its palette and its opener.
list(APPEND DRAV_UI_SOURCES
  src/ui/richtext/EditRichText.cpp
  src/ui/richtext/RichTextCommands.cpp
  src/ui/richtext/RichTextEditing.cpp
  src/ui/richtext/RichTextFiles.cpp
  src/ui/richtext/RichTextForm.cpp
  src/ui/richtext/RichTextForm.h
  src/ui/richtext/RtfTextDocument.cpp
  src/ui/richtext/SpecialCharPalette.cpp
  src/ui/richtext/SpecialCharPalette.h
)
