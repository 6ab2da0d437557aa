# The desktop shell: formula typesetting, the self-test, the application
# object and its screens, and the program `velmor-thermofluids`.
pkg_check_modules(IMGUI REQUIRED imgui)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)
# pkg-config gives the toolkit's include folders (its own and stb's) and its
# library folder; the archives are linked by name from there, so the program
# needs no toolkit or stb shared library at run time. The SDL2 and OpenGL
# backends are in the toolkit's archive; their headers are in `backends`.
find_library(VD_IMGUI_ARCHIVE NAMES libimgui.a HINTS ${IMGUI_LIBDIR} REQUIRED)
find_library(VD_STB_ARCHIVE NAMES libstb.a HINTS ${IMGUI_LIBDIR} REQUIRED)

# The window icon, compiled in.
embed_file(VD_ICON vd_icon_png ${CMAKE_CURRENT_SOURCE_DIR}/src/icon/icon.png)

set(VD_SHELL_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/vd/shell)
file(GLOB VD_SHELL_SOURCES CONFIGURE_DEPENDS ${VD_SHELL_DIR}/*.cpp)
# The program's entry, window and desktop-portal query are linked into the
# program only; everything else is a library the tests link too.
list(REMOVE_ITEM VD_SHELL_SOURCES ${VD_SHELL_DIR}/main.cpp ${VD_SHELL_DIR}/app_window.cpp ${VD_SHELL_DIR}/app_portal.cpp
  ${VD_SHELL_DIR}/x11_clipboard.cpp)
add_library(velmor_desktop_shell STATIC ${VD_SHELL_SOURCES})
target_include_directories(velmor_desktop_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src ${IMGUI_INCLUDE_DIRS}
  ${IMGUI_INCLUDEDIR}/backends)
target_link_libraries(velmor_desktop_shell PUBLIC velmor_desktop_bridge PkgConfig::ICU PkgConfig::SDL2
  PkgConfig::DBUS ${VD_IMGUI_ARCHIVE} ${VD_STB_ARCHIVE} Threads::Threads ${CMAKE_DL_LIBS})

add_executable(velmor-thermofluids
  ${VD_SHELL_DIR}/main.cpp
  ${VD_SHELL_DIR}/app_window.cpp
  ${VD_SHELL_DIR}/app_portal.cpp
  ${VD_SHELL_DIR}/x11_clipboard.cpp
  ${VD_ICON})
set_target_properties(velmor-thermofluids PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(velmor-thermofluids PRIVATE velmor_desktop_shell PkgConfig::SDL2 PkgConfig::DBUS
  OpenGL::GL X11::X11)

# The self-test over every worked example, documented question and formula.
add_test(NAME velmor_selftest COMMAND velmor-thermofluids --selftest)
set_tests_properties(velmor_selftest PROPERTIES TIMEOUT 600)

# A session in the real window on a private X server (Xvfb, Mesa's software
# GL) with real key events; needs no desktop session.
add_test(NAME velmor_window_session
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/window_test.sh $<TARGET_FILE:velmor-thermofluids>
    ${CMAKE_CURRENT_SOURCE_DIR}/src/model_index.json)
# The window sessions run alone: real key events and a software renderer
# should not compete with the rest of the suite for the processor.
set_tests_properties(velmor_window_session PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# The same window with the keyboard, at start and at rest.
add_test(NAME velmor_window_keyboard
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/keyboard_idle_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_keyboard PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Closing the window while the engine works.
add_test(NAME velmor_window_closing
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/closing_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_closing PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# A close signal that comes as the idle program goes to sleep.
add_library(velmor_held_wait MODULE ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/held_wait.cpp)
target_link_libraries(velmor_held_wait PRIVATE ${CMAKE_DL_LIBS})
add_test(NAME velmor_window_close_signal
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/close_signal_test.sh $<TARGET_FILE:velmor-thermofluids>
    $<TARGET_FILE:velmor_held_wait>)
set_tests_properties(velmor_window_close_signal PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# A session bus that takes connections and never answers.
add_test(NAME velmor_window_session_bus
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/session_bus_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_session_bus PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# Questions with values in percent, answered as the engine answers them.
add_test(NAME velmor_window_reading_units
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/reading_units_test.sh $<TARGET_FILE:velmor-thermofluids>
    $<TARGET_FILE:vo-run>)
set_tests_properties(velmor_window_reading_units PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Where the keyboard focus stays after Enter and after a question, and the
# page under a question that is not read.
add_test(NAME velmor_window_focus
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/focus_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_focus PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Fractions of a whole typed as percentages into a form.
add_test(NAME velmor_window_percent_inputs
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/percent_inputs_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_percent_inputs PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Units typed into a value box together with the number.
add_test(NAME velmor_window_unit_in_value
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/unit_in_value_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_unit_in_value PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# What the window shows around a question: the reader's own sentences, the
# worked example's answer headed as such, Home at its top and the search
# list's mark.
add_test(NAME velmor_window_question_pages
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/question_pages_test.sh $<TARGET_FILE:velmor-thermofluids>
    $<TARGET_FILE:vo-run>)
set_tests_properties(velmor_window_question_pages PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Whose answer the page shows: every documented question typed is the
# answer; a worked example opened from a search hit is the worked example's
# until a value is changed.
add_test(NAME velmor_window_answer_provenance
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/answer_provenance_test.sh $<TARGET_FILE:velmor-thermofluids>
    ${CMAKE_SOURCE_DIR}/thermofluids/src/thermofluids.display.json)
set_tests_properties(velmor_window_answer_provenance PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# A form opened from a question: empty boxes in the question's units, a
# temperature unit refused with the spellings read, the card of a question
# not read over that page, and typing into the search box.
add_test(NAME velmor_window_form_units
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/form_units_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_form_units PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# A question pasted with line breaks and tabs, read with its words apart.
add_test(NAME velmor_window_pasted_question
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/pasted_question_test.sh $<TARGET_FILE:velmor-thermofluids>)
set_tests_properties(velmor_window_pasted_question PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# Each window session is told its own limit (its TIMEOUT, as WS_LIMIT): its
# waits last as long as that limit leaves, so a busy machine slows a session
# down and never fails one of its waits first.
get_directory_property(VD_TESTS_HERE TESTS)
foreach(test IN LISTS VD_TESTS_HERE)
  if(test MATCHES "^velmor_window_")
    get_test_property(${test} TIMEOUT limit)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "WS_LIMIT=${limit}")
  endif()
endforeach()
