# Helpers shared by every folder: warnings, static libraries, Qt tests.

set(MIRANDEL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# mirandel_library(<name> SOURCES ... [LIBS ...])
# One static library per folder. Every include names its path from the project root
# (#include "platform/firebird/fbattachment.h"), which the top-level list sets once.
function(mirandel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MIRANDEL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# mirandel_test(<name> SOURCES ... [LIBS ...] [FIXTURES ...] [LABELS ...])
# A Qt Test executable registered with CTest, run offscreen with a fixed locale.
function(mirandel_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;FIXTURES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MIRANDEL_WARNINGS})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    MIRANDEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MIRANDEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MIRANDEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;MIRANDEL_TEMPLATE_DB=${PROJECT_BINARY_DIR}/testdata/template.fdb")
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  # The template database is made by a tool of the build: building the test alone builds it too.
  if("TemplateDb" IN_LIST ARG_FIXTURES)
    add_dependencies(${name} mirandel-makedb)
  endif()
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# mirandel_stock_listing(TYPE <n> NAME <listing name> FILE <layout>
#                        [TEMPLATE] [OBSERVATIONS <text>] [TYPE_NAME <text>] [DATASET <name>] [MENU <path>])
# Adds a layout kept in the source tree (UTF-8 text) to the stock listing package the program
# ships beside itself (shell/ writes the package). TEMPLATE marks a stock template, which the
# package replaces by type when it brings that type again. Texts may not hold tabs or ";".
function(mirandel_stock_listing)
  cmake_parse_arguments(ARG "TEMPLATE" "TYPE;NAME;FILE;OBSERVATIONS;TYPE_NAME;DATASET;MENU" "" ${ARGN})
  if(NOT ARG_TYPE OR NOT ARG_NAME OR NOT ARG_FILE)
    message(FATAL_ERROR "mirandel_stock_listing needs TYPE, NAME and FILE")
  endif()
  get_filename_component(file "${ARG_FILE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_TEMPLATE)
    set(template 1)
  else()
    set(template 0)
  endif()
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_STOCK_LISTINGS
    "${ARG_TYPE}\t${template}\t${ARG_NAME}\t${file}\t${ARG_OBSERVATIONS}\t${ARG_TYPE_NAME}\t${ARG_DATASET}\t${ARG_MENU}")
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_STOCK_LISTING_FILES "${file}")
endfunction()

# mirandel_stock_layouts(<declaration file>)
# Adds every listing a declaration file (JSON, UTF-8; see listings/paquetes/plantillalistado.h)
# declares to the stock listing package: the package writer makes each layout from its
# declaration, and the listing is a stock template of its type.
function(mirandel_stock_layouts declaration)
  get_filename_component(file "${declaration}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_STOCK_LISTINGS "@\t${file}")
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_STOCK_LISTING_FILES "${file}")
endfunction()

# mirandel_report(CLASS <form class> HEADER <header from the project root> INSTANCE <global
# instance> LIBRARY <library>)
# Declares a report form of the program: reports/CMakeLists.txt collects every declaration into
# the registration of the report forms (RegistrarInformes) and the library that links them.
function(mirandel_report)
  cmake_parse_arguments(ARG "" "CLASS;HEADER;INSTANCE;LIBRARY" "" ${ARGN})
  if(NOT ARG_CLASS OR NOT ARG_HEADER OR NOT ARG_INSTANCE OR NOT ARG_LIBRARY)
    message(FATAL_ERROR "mirandel_report: CLASS, HEADER, INSTANCE and LIBRARY are required")
  endif()
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_REPORTS "${ARG_CLASS}|${ARG_HEADER}|${ARG_INSTANCE}")
  set_property(GLOBAL APPEND PROPERTY MIRANDEL_REPORT_LIBRARIES "${ARG_LIBRARY}")
endfunction()

# mirandel_report_form(<library> CLASS <form class> HEADER <header from the project root>
#                      INSTANCE <global instance> SOURCES <files> [LIBS <more libraries>])
# A report on the frame in one call: its library, linked to the frame and the layers every report
# form uses; its registration (mirandel_report); and, when its folder has listados/listados.json,
# its stock listings (mirandel_stock_layouts); and, when its folder has columnas/*.tsv, its
# designed grid columns as resources under :/columnas/<folder>/ (read by ColumnasDeclaradas).
function(mirandel_report_form library)
  cmake_parse_arguments(ARG "" "CLASS;HEADER;INSTANCE" "SOURCES;LIBS" ${ARGN})
  mirandel_library(${library} SOURCES ${ARG_SOURCES}
    LIBS mirandel_informes_comun mirandel_modules mirandel_grid mirandel_lookup mirandel_buttons mirandel_servicios
      ${ARG_LIBS})
  mirandel_report(CLASS ${ARG_CLASS} HEADER ${ARG_HEADER} INSTANCE ${ARG_INSTANCE} LIBRARY ${library})
  # Looked for by a glob the build checks again, as the column lists below: a declaration file
  # added later reaches the package without configuring by hand.
  file(GLOB declaracion CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/listados/listados.json")
  if(declaracion)
    mirandel_stock_layouts(listados/listados.json)
  endif()
  file(GLOB columnas RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/columnas/*.tsv")
  if(columnas)
    get_filename_component(carpeta "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    qt_add_resources(${library} ${library}_columnas PREFIX "/columnas/${carpeta}" BASE columnas FILES ${columnas})
  endif()
endfunction()
