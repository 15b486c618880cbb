# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts beside the program (the manual page, gzipped as Debian does, and the
# copyright file), and the Debian package that `cpack -G DEB` makes of it.

# The page carries the project's version.
configure_file(doc/peldor.1.in ${CMAKE_CURRENT_BINARY_DIR}/peldor.1 @ONLY)
find_program(GZIP gzip REQUIRED)
set(PELDOR_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/peldor.1.gz)
# -n keeps the name and time out of the file, so that the same page gives the same bytes.
add_custom_command(OUTPUT ${PELDOR_MAN_PAGE}
  COMMAND ${GZIP} -n -9 -c ${CMAKE_CURRENT_BINARY_DIR}/peldor.1 > ${PELDOR_MAN_PAGE}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/peldor.1
  VERBATIM)
add_custom_target(peldor_man_page ALL DEPENDS ${PELDOR_MAN_PAGE})

install(FILES ${PELDOR_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME peldor)
set(CPACK_PACKAGE_VENDOR "PELDOR developers")
set(PELDOR_MAINTAINER "PELDOR maintainers <maintainers@users.noreply.c-seed-1552e7fb.example>"
    CACHE STRING "The Debian package's maintainer: name <address>")
set(CPACK_PACKAGE_CONTACT ${PELDOR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELDOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "T-network antenna tuner calculator for radio amateurs")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "PELDOR designs and analyses the high-pass tee matching section of an
antenna tuner (transmatch): a series capacitor on the transmitter side, a
shunt coil and a series capacitor on the load side. An interactive 80 x 25
text screen follows every key as C1, C2, L and the load are nudged, with SWR,
input impedance, coil loss and capacitor voltages.

Non-interactive commands (analyse, design, tune, sweep, coverage) work out
the losses, currents and voltages of each part at a given power, the best
setting of a tuner within its ranges, and whether it can match a measured
antenna, as tables, CSV, JSON and SVG plots.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # peldor_VERSION_ARCH.deb
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # libasound2 and the C++ runtime, as dpkg-shlibdeps finds
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
