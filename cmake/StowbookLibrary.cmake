# One static library a source folder. The folder's CMakeLists.txt names the libraries it
# links; everything links downwards (platform, model, widgets, media, screens, app).
#
#   stowbook_library(NAME [RECURSE] [GUI])
#
# RECURSE takes the sources of subfolders too (reports/pages, dashboard/plot); GUI adds the
# precompiled Qt Widgets headers.
function(stowbook_library name)
    cmake_parse_arguments(ARG "RECURSE;GUI" "" "" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    else()
        file(GLOB sources CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_library(${name} STATIC ${sources})
    if(STOWBOOK_UNITY_BUILD)
        # Eight sources a batch: larger batches leave one core idle at the end of a folder.
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    if(ARG_GUI)
        target_precompile_headers(${name} PRIVATE
            <QList> <QObject> <QString> <QWidget> <QPainter> <memory> <optional>)
    else()
        target_precompile_headers(${name} PRIVATE <QList> <QObject> <QString> <memory> <optional>)
    endif()
endfunction()
