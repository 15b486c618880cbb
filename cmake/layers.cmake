# SPDX-License-Identifier: GPL-3.0-or-later
# The build described once, for the native build (CMakeLists.txt) and the browser build
# (web/CMakeLists.txt): the version, the compile options every file is built with, and each
# layer's sources. PELDOR_ROOT is the source tree's root.

set(PELDOR_VERSION 1.50)

# The figures are specified to the bit: no contraction into fused multiply-adds, no fast-math.
set(PELDOR_COMPILE_OPTIONS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -ffp-contract=off -fno-fast-math)

# The interactive program's layers, app -> screens -> network -> console -> platform.
file(GLOB PELDOR_APP_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/app/*.cpp)
list(FILTER PELDOR_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")  # each build has its own main()
file(GLOB PELDOR_SCREENS_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/screens/*.cpp)
file(GLOB PELDOR_NETWORK_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/network/*.cpp)
file(GLOB PELDOR_CONSOLE_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/console/*.cpp)
# The platform in parts: what every build has (code page 437, the terminal's bytes both ways,
# which the browser's xterm.js speaks too, and the browser's keys in that language); the real
# terminal's devices and the headless ones of the tests (native); the browser's devices.
file(GLOB PELDOR_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/platform/*.cpp
     ${PELDOR_ROOT}/platform/web/*.cpp)
list(FILTER PELDOR_PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/web/browser_.*")
foreach(part renderer cursor_moves key_decoder escape_sequences pc_keys)
  list(APPEND PELDOR_PLATFORM_SOURCES ${PELDOR_ROOT}/platform/terminal/${part}.cpp)
endforeach()
file(GLOB PELDOR_TERMINAL_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/platform/terminal/*.cpp
     ${PELDOR_ROOT}/platform/headless/*.cpp)
list(REMOVE_ITEM PELDOR_TERMINAL_SOURCES ${PELDOR_PLATFORM_SOURCES})
# One of the two sound devices goes into a native build: ALSA's, or the silent one.
list(FILTER PELDOR_TERMINAL_SOURCES EXCLUDE REGEX ".*/(silent_)?sound_device\\.cpp$")
set(PELDOR_ALSA_SOUND_SOURCES ${PELDOR_ROOT}/platform/terminal/sound_device.cpp)
set(PELDOR_SILENT_SOUND_SOURCES ${PELDOR_ROOT}/platform/terminal/silent_sound_device.cpp)
file(GLOB PELDOR_BROWSER_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/platform/web/browser_*.cpp)

# The workbench's layers, cli -> (circuit, loads, output).
file(GLOB PELDOR_CIRCUIT_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/circuit/*.cpp)
file(GLOB PELDOR_LOADS_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/loads/*.cpp)
file(GLOB PELDOR_OUTPUT_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/output/*.cpp)
file(GLOB PELDOR_CLI_SOURCES CONFIGURE_DEPENDS ${PELDOR_ROOT}/cli/*.cpp)
