# The RTF model, reader and writer, and the spell check's word logic: no widgets here.
# The RTF reader and writer, spell check.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/rtf/RtfCodePage.cpp
  src/core/rtf/RtfReader.cpp
  src/core/rtf/RtfTokenizer.cpp
  src/core/rtf/RtfUnderline.cpp
  src/core/rtf/RtfWriter.cpp
  src/core/rtf/SpellCheck.cpp
  src/core/rtf/SymbolFonts.cpp
)
