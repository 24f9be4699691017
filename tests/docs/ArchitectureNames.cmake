# Keeps docs/architecture.md a map of the code: every name it gives in backticks that starts
# with a capital letter (Qt's own Q... classes aside) is a class, struct or namespace that
# src/ defines, and in `Name::member` the member is declared where Name is defined. Every path
# it gives in backticks under src/, tests/, bench/, cmake/, scripts/ or docs/ exists, and so
# does a file name (`Store.cpp`, `model/Store.h`) somewhere under src/ or tests/.
#
#   cmake -DROOT=<checkout> [-DDOC=<page>] -P ArchitectureNames.cmake
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "ROOT (the checkout) is not given")
endif()
if(NOT DEFINED DOC)
    set(DOC "${ROOT}/docs/architecture.md")
endif()

file(READ "${DOC}" page)
# Shell examples are no names.
string(REGEX REPLACE "```[^`]*```" "" page "${page}")
# A span may be wrapped over two lines; its name is read without the break.
string(REGEX MATCHALL "`[^`]+`" spans "${page}")

# Where each class, struct or namespace is defined (not only declared).
file(GLOB_RECURSE sources "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
set(identifier "[A-Za-z_][A-Za-z0-9_]*")
foreach(source IN LISTS sources)
    file(READ "${source}" text)
    # A base list or a body follows; `struct Name::Part` defines Part, not Name.
    string(REGEX MATCHALL
        "(class|struct|namespace)[ \t]+${identifier}([ \t]+final)?[ \t\r\n]*(:[^:]|[{])"
        definitions "${text}")
    foreach(definition IN LISTS definitions)
        string(REGEX REPLACE "^(class|struct|namespace)[ \t]+(${identifier}).*" "\\2" name
            "${definition}")
        list(APPEND "defined_${name}" "${source}")
    endforeach()
endforeach()

set(missing "")
foreach(span IN LISTS spans)
    string(REGEX REPLACE "^`(.*)`$" "\\1" name "${span}")
    string(REGEX REPLACE "[\r\n]+[ \t]*" "" name "${name}")
    if(name MATCHES "^[A-Z][A-Za-z0-9_]*(::${identifier})*(\\(\\))?$" AND
       NOT name MATCHES "^Q[A-Z]")
        string(REGEX REPLACE "\\(\\)$" "" name "${name}")
        string(REPLACE "::" ";" parts "${name}")
        list(GET parts 0 type)
        if(NOT DEFINED "defined_${type}")
            list(APPEND missing "`${type}`: no class, struct or namespace of src/ is named so")
            continue()
        endif()
        list(LENGTH parts count)
        if(count GREATER 1)
            list(GET parts 1 member)
            set(found FALSE)
            foreach(source IN LISTS "defined_${type}")
                file(READ "${source}" text)
                # Declared: the name before a parameter list, an initializer, a body, a base
                # list or the end of a declaration, not only a word in a comment.
                if(text MATCHES "[^A-Za-z0-9_]${member}[ \t\r\n]*([(;={,[]|:[^:])")
                    set(found TRUE)
                    break()
                endif()
            endforeach()
            if(NOT found)
                list(APPEND missing "`${name}`: ${type} declares no ${member}")
            endif()
        endif()
    elseif(name MATCHES "^(src|tests|bench|cmake|scripts|docs)/[A-Za-z0-9_./-]*$")
        if(NOT EXISTS "${ROOT}/${name}")
            list(APPEND missing "`${name}`: no such file or folder")
        endif()
    elseif(name MATCHES "^[A-Za-z0-9_/]+\\.(h|cpp)$")
        # `Store.cpp`, or `model/Store.h` as the code includes it.
        file(GLOB_RECURSE found "${ROOT}/src/${name}" "${ROOT}/src/*/${name}"
            "${ROOT}/tests/${name}" "${ROOT}/tests/*/${name}")
        if(NOT found)
            list(APPEND missing "`${name}`: no such file under src/ or tests/")
        endif()
    endif()
endforeach()

if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing "\n  " lines)
    message(FATAL_ERROR "${DOC} names what the code does not hold:\n  ${lines}\n"
        "Rename it on the page too, or take it off the page.")
endif()
