# Warnings and sanitizers shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(WARNINGS_AS_ERRORS)
    target_compile_options(project_options INTERFACE -Werror)
endif()
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})

if(SANITIZE)
    set(san_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(project_options INTERFACE ${san_flags})
    target_link_options(project_options INTERFACE ${san_flags})
    target_sources(project_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/sanitizer_default_options.cpp>)
endif()
if(SANITIZE_THREAD)
    set(tsan_flags -fsanitize=thread -fno-omit-frame-pointer)
    target_compile_options(project_options INTERFACE ${tsan_flags})
    target_link_options(project_options INTERFACE ${tsan_flags})
endif()

# Sources of a folder, tests and fuzz targets left out.
function(collect_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "_test\\.cpp$")
    set(${out} ${found} PARENT_SCOPE)
endfunction()
