# What `cmake --install` puts under the prefix for game makers: the engine's layer libraries,
# the headers a game reaches from Vellumar.h under include/vellumar/, the CMake package that
# exports Vellumar::vellumar, and vellumar.pc for pkg-config.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# vl_public_headers(out): the engine headers Vellumar.h includes, directly or through others.
# The rest (readers, tables, sockets, the terminal guard...) stay inside the engine. The list
# is made again whenever one of these headers changes, since a changed include changes it.
function(vl_public_headers out)
    file(GLOB_RECURSE all_headers ${PROJECT_SOURCE_DIR}/engine/*.h)
    foreach(header ${all_headers})
        get_filename_component(name ${header} NAME)
        set(header_path_${name} ${header})
    endforeach()
    set(pending Vellumar.h)
    set(found)
    while(pending)
        list(POP_FRONT pending name)
        if(name IN_LIST found OR NOT DEFINED header_path_${name})
            continue()
        endif()
        list(APPEND found ${name})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header_path_${name}})
        file(STRINGS ${header_path_${name}} includes REGEX "^#include \"")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
            list(APPEND pending ${included})
        endforeach()
    endwhile()
    set(paths)
    foreach(name ${found})
        list(APPEND paths ${header_path_${name}})
    endforeach()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

set(VL_LAYERS vl_geometry vl_core vl_display vl_resources vl_world vl_input vl_network vl_path
    vl_loop)
set(VL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vellumar)

install(TARGETS vl_options ${VL_LAYERS} vellumar EXPORT VellumarTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VellumarTargets NAMESPACE Vellumar:: DESTINATION ${VL_CMAKE_DIR})
vl_public_headers(VL_PUBLIC_HEADERS)
install(FILES ${VL_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellumar)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VellumarConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/VellumarConfig.cmake INSTALL_DESTINATION ${VL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VellumarConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VellumarConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VellumarConfigVersion.cmake
        DESTINATION ${VL_CMAKE_DIR})

# The .pc file finds the prefix from where it lies, so it stays right for any --prefix.
file(RELATIVE_PATH VL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vellumar.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vellumar.pc
    @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vellumar.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
