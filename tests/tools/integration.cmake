# The every-control program, for tests/integration/CMakeLists.txt to include
# once quorvel_wine_test and quorvel_made_project_export are defined:
#
#   include(${PROJECT_SOURCE_DIR}/tests/tools/integration.cmake)
#
# At test time the project is made from the shipped control library (every
# definition, a main menu with sub-menus and a separator, popup menus bound
# to the frame and to a panel, a tab control whose pages hold buttons, a
# panel holding controls, tooltips, list values), saved, read back and
# exported; then it is built and run under Wine. Its identifiers are fixed
# (see BuildAllControlsProject in ProjectBuilder.h).
set(QUORVEL_ALLCONTROLS_DIR ${CMAKE_BINARY_DIR}/tests/tools/allcontrols)
quorvel_made_project_export(allcontrols ${QUORVEL_ALLCONTROLS_DIR})

quorvel_wine_test(allcontrols ${QUORVEL_ALLCONTROLS_DIR}
  CHECKS wait AllControlsWin dump
         title "Every Control"
         menu-count 2 menu 0 &File menu-items 0 3 menu 0/0 &Open menu-id 0/0 305
         menu 0/1 - menu 0/2 E&xit menu-id 0/2 307 menu 1 &Help menu-id 1/0 309
         children 310 2 visible 312 hidden 314 visible 315 hidden 316
         tab 310 1 hidden 312 visible 314 visible 316 hidden 315
         tab 310 0 visible 315 hidden 316
         children 317 2 visible 318 visible 319
         exists 320
         close)
set_tests_properties(integration_allcontrols_build64 integration_allcontrols_build32 PROPERTIES
  FIXTURES_REQUIRED quorvel_export_allcontrols)
