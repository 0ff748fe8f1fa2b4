# Writing a file whole (`FileWriting`): flushed and checked before it replaces the older one, the part file a
# printer or a library fills, and the words for a disk that is full; `ZipReading`: a zip's members read to
# their end with libzip (the workbook import's reader, and the check that a written workbook reads back whole).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/util/FileWriting.cpp
  src/core/util/ZipReading.cpp
)
