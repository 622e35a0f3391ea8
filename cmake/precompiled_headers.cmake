# Precompiled headers where many source files parse the same large headers: Qt Widgets in the
# window's library, GoogleTest in the test programs of several files, Qt Test, Qt Widgets and
# GoogleTest in the window's tests (one file each, so they share the window test kit's). The
# core includes little and no Qt, and is left alone. Included at the end of the top CMakeLists,
# when every target exists.
option(PELVORAN_PRECOMPILE_HEADERS "Precompile Qt's and GoogleTest's headers for the window and the tests" ON)
if(NOT PELVORAN_PRECOMPILE_HEADERS)
  return()
endif()

set(pelvoran_std_headers <algorithm> <functional> <memory> <optional> <string> <vector>)
set(pelvoran_qt_widget_headers
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QFile> <QFileDialog> <QLabel> <QLineEdit>
    <QMainWindow> <QMenu> <QMenuBar> <QMessageBox> <QPainter> <QPushButton> <QRadioButton>
    <QString> <QStringList> <QWidget>)

if(TARGET pelvoran_window)
  target_precompile_headers(pelvoran_window PRIVATE ${pelvoran_std_headers} ${pelvoran_qt_widget_headers})
endif()

if(PELVORAN_BUILD_TESTS)
  # A GoogleTest program or library of three files or more, in the folders of the core's tests.
  foreach(folder support core text files hostile cli)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(sources ${target} SOURCES)
      get_target_property(links ${target} LINK_LIBRARIES)
      list(LENGTH sources count)
      set(google_test FALSE)
      foreach(link GTest::gtest pelvoran_test_main pelvoran_test_kit)
        if(link IN_LIST links)
          set(google_test TRUE)
        endif()
      endforeach()
      if(google_test AND count GREATER_EQUAL 3)
        target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${pelvoran_std_headers})
      endif()
    endforeach()
  endforeach()

  # The window's tests: every program of tests/ui that links the window test kit takes its
  # headers (the same folder gives them the same Qt Test definitions).
  if(TARGET pelvoran_window_test_kit)
    target_precompile_headers(pelvoran_window_test_kit PRIVATE
        <gtest/gtest.h> <QTest> ${pelvoran_std_headers} ${pelvoran_qt_widget_headers})
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests/ui PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(pelvoran_window_test_kit IN_LIST links)
        target_precompile_headers(${target} REUSE_FROM pelvoran_window_test_kit)
      endif()
    endforeach()
  endif()
endif()
