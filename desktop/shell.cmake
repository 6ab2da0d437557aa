# The desktop shell: formula typesetting, the self-test, the application
# object and its screens, and the program `velmor-thermofluids`.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
find_package(OpenGL REQUIRED)

# The window icon, compiled in.
set(VD_ICON_S ${CMAKE_CURRENT_BINARY_DIR}/desktop_icon.S)
set(VD_ICON_PNG ${CMAKE_CURRENT_SOURCE_DIR}/src/icon/icon.png)
file(CONFIGURE OUTPUT ${VD_ICON_S} CONTENT "\t.section .note.GNU-stack,\"\",@progbits\n\t.section .rodata\n\t.global vd_icon_png\n\t.global vd_icon_png_size\n\t.balign 16\nvd_icon_png:\n\t.incbin \"${VD_ICON_PNG}\"\nvd_icon_png_end:\n\t.byte 0\n\t.balign 8\nvd_icon_png_size:\n\t.quad vd_icon_png_end - vd_icon_png\n")
set_source_files_properties(${VD_ICON_S} PROPERTIES OBJECT_DEPENDS ${VD_ICON_PNG})

set(VD_SHELL_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/vd/shell)
file(GLOB VD_SHELL_SOURCES CONFIGURE_DEPENDS ${VD_SHELL_DIR}/*.cpp)
# The program's entry, window and desktop-portal query are linked into the
# program only; everything else is a library the tests link too.
list(REMOVE_ITEM VD_SHELL_SOURCES ${VD_SHELL_DIR}/main.cpp ${VD_SHELL_DIR}/app_window.cpp ${VD_SHELL_DIR}/app_portal.cpp)
add_library(velmor_desktop_shell STATIC ${VD_SHELL_SOURCES})
target_include_directories(velmor_desktop_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src /usr/include/imgui/backends)
target_link_libraries(velmor_desktop_shell PUBLIC velmor_desktop_bridge PkgConfig::ICU PkgConfig::SDL2
  /usr/lib/x86_64-linux-gnu/libimgui.a /usr/lib/x86_64-linux-gnu/libstb.a Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(velmor_desktop_shell PUBLIC /usr/include/imgui /usr/include/stb)

add_executable(velmor-thermofluids
  ${VD_SHELL_DIR}/main.cpp
  ${VD_SHELL_DIR}/app_window.cpp
  ${VD_SHELL_DIR}/app_portal.cpp
  ${VD_ICON_S})
set_target_properties(velmor-thermofluids PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(velmor-thermofluids PRIVATE velmor_desktop_shell PkgConfig::SDL2 PkgConfig::DBUS
  OpenGL::GL)

if(TARGET desktop_tests)
  target_link_libraries(desktop_tests PRIVATE velmor_desktop_shell)
endif()


# The self-test over every worked example, documented question and formula.
add_test(NAME velmor_selftest COMMAND velmor-thermofluids --selftest)
set_tests_properties(velmor_selftest PROPERTIES TIMEOUT 600)

# A session in the real window on a private X server (Xvfb, Mesa's software
# GL) with real key events; needs no desktop session.
add_test(NAME velmor_window_session
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/window_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_session PROPERTIES TIMEOUT 900)
