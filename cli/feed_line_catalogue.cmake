# SPDX-License-Identifier: GPL-3.0-or-later
# The feed-line catalogue is data (data/feed_lines.json), built into the program as a string: the
# workbench then needs no data directory (the browser page has none) and can never meet a stale
# or missing installed copy. A change to the file reconfigures the build.
function(peldor_feed_line_catalogue target root)
  set(json ${root}/data/feed_lines.json)
  file(READ ${json} PELDOR_FEED_LINES_JSON)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated/feed_line_catalogue_data.cpp)
  configure_file(${root}/cli/feed_line_catalogue_data.cpp.in ${generated} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  target_sources(${target} PRIVATE ${generated})
endfunction()
