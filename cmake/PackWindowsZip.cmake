# cmake -P: packs the Windows programs into a zip that runs on a machine with
# nothing installed. PROGRAMS are copied, with the Qt PLUGINS (relative to
# QT/plugins, kept in their folders beside the programs, where Qt looks first);
# then every DLL they load, and those these load, as the programs' import
# tables name them (objdump, as windeployqt reads them), taken from
# DLL_FOLDERS, their names in any case. A DLL found in none of them is
# Windows' own and stays out.
cmake_minimum_required(VERSION 3.25)
foreach(list PROGRAMS PLUGINS DLL_FOLDERS DOCUMENTS)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()
file(REMOVE_RECURSE ${CONTENTS})
file(MAKE_DIRECTORY ${CONTENTS})
file(COPY ${PROGRAMS} ${DOCUMENTS} DESTINATION ${CONTENTS})
set(modules)
foreach(plugin IN LISTS PLUGINS)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${QT}/plugins/${plugin} DESTINATION ${CONTENTS}/${folder})
    list(APPEND modules ${CONTENTS}/${plugin})
endforeach()

# Every DLL of the folders by its name in lower case: Windows' loader takes
# names in any case, and the import tables spell them as they like.
foreach(folder IN LISTS DLL_FOLDERS)
    file(GLOB dlls ${folder}/*.dll)
    foreach(dll IN LISTS dlls)
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} name)
        if(NOT DEFINED found_${name})
            set(found_${name} ${dll})
        endif()
    endforeach()
endforeach()

set(pending)
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name ${program} NAME)
    list(APPEND pending ${CONTENTS}/${name})
endforeach()
list(APPEND pending ${modules})
set(seen)
set(carried)
set(windows_own)
while(pending)
    list(POP_FRONT pending file)
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" name)
        if(name IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${name})
        if(DEFINED found_${name})
            file(COPY ${found_${name}} DESTINATION ${CONTENTS})
            get_filename_component(copied ${found_${name}} NAME)
            list(APPEND pending ${CONTENTS}/${copied})
            list(APPEND carried ${copied})
        else()
            list(APPEND windows_own ${name})
        endif()
    endforeach()
endwhile()
list(LENGTH carried count)
message(STATUS "The zip carries ${count} DLLs: ${carried}; Windows' own: ${windows_own}")

# No symbols travel: the zip is for running the programs.
file(GLOB_RECURSE binaries ${CONTENTS}/*.exe ${CONTENTS}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE contents RELATIVE ${CONTENTS} ${CONTENTS}/*)
list(SORT contents)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${contents}
    WORKING_DIRECTORY ${CONTENTS} COMMAND_ERROR_IS_FATAL ANY)
