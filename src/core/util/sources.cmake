# Writing a file whole (`FileWriting`): flushed and checked before it replaces the older one, the part file a
# printer or a library fills, and the words for a disk that is full.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/util/FileWriting.cpp
)
