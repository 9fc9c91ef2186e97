# The menus and their glyphs.
set(PART_SOURCES
  GlyphIcon.cpp
  Glyphs.cpp
  GlyphsBadges.cpp
  GlyphsDocuments.cpp
  GlyphsMarks.cpp
  MenuStyle.cpp
  QtMenus.cpp
)
