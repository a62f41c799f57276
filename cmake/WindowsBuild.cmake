# What the Windows build made on Linux (cmake/mingw-w64-x86_64.cmake) adds:
# its programs run under Wine with a prefix of their own in the build folder,
# GoogleTest is built from the sources Debian ships, and the windows-zip target
# packs hexquill-tool.exe with the README and the license.
set(HEXQUILL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(HEXQUILL_LINUX_TOOL "" CACHE FILEPATH
    "The Linux build's hexquill-tool, whose files the Windows one must write alike")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${HEXQUILL_WINEPREFIX})

macro(hexquill_googletest_from_sources)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(library gtest gtest_main gmock gmock_main)
        # Their warnings are theirs; ours stay on.
        target_compile_options(${library} PRIVATE -w)
        if(NOT TARGET GTest::${library})
            add_library(GTest::${library} ALIAS ${library})
        endif()
    endforeach()
endmacro()

set(HEXQUILL_WINDOWS_ZIP
    ${CMAKE_BINARY_DIR}/hexquill-tool-${PROJECT_VERSION}-windows-x86_64.zip)
add_custom_command(OUTPUT ${HEXQUILL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory zip-contents
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:hexquill-tool>
        ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE zip-contents/
    COMMAND ${CMAKE_COMMAND} -E chdir zip-contents ${CMAKE_COMMAND} -E tar cf
        ${HEXQUILL_WINDOWS_ZIP} --format=zip hexquill-tool.exe README.md LICENSE
    DEPENDS hexquill-tool ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${HEXQUILL_WINDOWS_ZIP}")
add_custom_target(windows-zip DEPENDS ${HEXQUILL_WINDOWS_ZIP})
