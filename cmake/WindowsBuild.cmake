# What the Windows build made on Linux (cmake/mingw-w64-x86_64.cmake) adds:
# its programs run under Wine with a prefix of their own in the build folder,
# with a Qt for Windows found in the cache of scripts/build-windows-qt.sh,
# GoogleTest is built from the sources Debian ships, and the windows-zip target
# packs the programs with what they load, the README and the license.
set(HEXQUILL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(HEXQUILL_LINUX_TOOL "" CACHE FILEPATH
    "The Linux build's hexquill-tool, whose files the Windows one must write alike")
set(HEXQUILL_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${HEXQUILL_WINEPREFIX})
set(HEXQUILL_WINDOWS_ICON "")
if(HEXQUILL_LINUX_TOOL)
    get_filename_component(linux_build ${HEXQUILL_LINUX_TOOL}/../../.. ABSOLUTE)
    if(EXISTS ${linux_build}/packaging/hexquill.ico)
        set(HEXQUILL_WINDOWS_ICON ${linux_build}/packaging/hexquill.ico)
    endif()
endif()

if(HEXQUILL_WITH_QT)
    enable_language(RC)
    # Qt's modules and tools: the Windows ones from the cache, moc, rcc and uic
    # from the Linux Qt of the same version.
    list(APPEND CMAKE_FIND_ROOT_PATH ${HEXQUILL_WINDOWS_QT})
    list(PREPEND CMAKE_PREFIX_PATH ${HEXQUILL_WINDOWS_QT})
    set(QT_HOST_PATH /usr CACHE PATH "The Linux Qt whose tools the build runs")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
        "The Linux Qt's CMake files")
    set(ZLIB_USE_STATIC_LIBS ON)
    # Qt's DLLs use the compiler's runtime DLLs: the programs use the same ones
    # rather than a copy of their own each, and the zip carries them.
    string(REPLACE "-static" "" CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
        OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(runtime_folder ${runtime_dll} DIRECTORY)
    set(HEXQUILL_WINDOWS_DLL_FOLDERS ${HEXQUILL_WINDOWS_QT}/bin ${runtime_folder}
        /usr/${HEXQUILL_MINGW_TRIPLE}/lib)
    foreach(folder IN LISTS HEXQUILL_WINDOWS_DLL_FOLDERS)
        list(APPEND HEXQUILL_WINE_RUN --dll-folder ${folder})
    endforeach()
    list(APPEND HEXQUILL_WINE_RUN --qt-plugins ${HEXQUILL_WINDOWS_QT}/plugins)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${HEXQUILL_WINE_RUN})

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

# The zip: the programs, the DLLs they load (found by what each loads, from
# the Qt and the compiler of this build; Windows' own stay out), Qt's plugins
# for the window (the Windows platform, the picture formats read), the README
# and the license.
set(zip_programs hexquill-tool)
if(HEXQUILL_WITH_QT)
    set(zip_name Hexquill)
    list(APPEND zip_programs hexquill hexquill-tool-qt)
    set(zip_plugins platforms/qwindows.dll imageformats/qgif.dll imageformats/qjpeg.dll
        imageformats/qico.dll styles/qwindowsvistastyle.dll)
else()
    set(zip_name hexquill-tool)
    set(zip_plugins)
endif()
set(HEXQUILL_WINDOWS_ZIP
    ${CMAKE_BINARY_DIR}/${zip_name}-${PROJECT_VERSION}-windows-x86_64.zip)
# Lists go to the packing script joined with "|": a ";" would part the command.
set(zip_program_files)
foreach(program IN LISTS zip_programs)
    list(APPEND zip_program_files $<TARGET_FILE:${program}>)
endforeach()
string(JOIN "|" zip_program_files ${zip_program_files})
string(JOIN "|" zip_plugins ${zip_plugins})
string(JOIN "|" zip_dll_folders ${HEXQUILL_WINDOWS_DLL_FOLDERS})
add_custom_command(OUTPUT ${HEXQUILL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND}
        -DPROGRAMS=${zip_program_files}
        -DQT=${HEXQUILL_WINDOWS_QT} -DPLUGINS=${zip_plugins}
        -DDLL_FOLDERS=${zip_dll_folders}
        -DOBJDUMP=${HEXQUILL_MINGW_TRIPLE}-objdump -DSTRIP=${HEXQUILL_MINGW_TRIPLE}-strip
        -DDOCUMENTS=${CMAKE_SOURCE_DIR}/README.md|${CMAKE_SOURCE_DIR}/LICENSE
        -DCONTENTS=${CMAKE_BINARY_DIR}/zip-contents -DZIP=${HEXQUILL_WINDOWS_ZIP}
        -P ${CMAKE_SOURCE_DIR}/cmake/PackWindowsZip.cmake
    DEPENDS ${zip_programs} ${CMAKE_SOURCE_DIR}/cmake/PackWindowsZip.cmake
        ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${HEXQUILL_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(windows-zip DEPENDS ${HEXQUILL_WINDOWS_ZIP})
