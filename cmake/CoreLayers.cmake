# Each library sees the headers of its own folders and of the libraries it
# links, nothing else: its include root holds links to its folders under src/
# alone, so an include of a higher layer, or of Qt in the core, fails to
# compile.

# hexquill_include_folders(TARGET folder...): makes src/<folder> visible to the
# target and to whatever links it, as "<folder>/header.h".
function(hexquill_include_folders target)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder}
             RESULT linked SYMBOLIC)
        if(NOT linked EQUAL 0)
            # Without symbolic links (some Windows set-ups) everything still
            # builds, but only the link order keeps the layers apart.
            message(STATUS "No link for src/${folder} (${linked}); includes are not checked")
            set(root ${CMAKE_SOURCE_DIR}/src)
            break()
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# hexquill_core_layer(NAME [DEPENDS layer...]): the static library hexquill_NAME
# of src/NAME, linking the core layers below it.
function(hexquill_core_layer name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    add_library(hexquill_${name} STATIC)
    hexquill_include_folders(hexquill_${name} ${name})
    foreach(dependency IN LISTS ARG_DEPENDS)
        target_link_libraries(hexquill_${name} PUBLIC hexquill_${dependency})
    endforeach()
endfunction()
