# CLI11 and nlohmann-json are header-only. A native build finds Debian's packages; a build for
# another system takes the same headers from a copy of their own folders, since /usr/include as
# a whole holds the host's C library, which must not come before the target's.
if(CMAKE_CROSSCOMPILING)
  function(quenvale_host_header_library target folder)
    set(copy ${CMAKE_BINARY_DIR}/host-headers/${folder})
    file(COPY /usr/include/${folder} DESTINATION ${copy})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${copy})
  endfunction()
  quenvale_host_header_library(CLI11::CLI11 CLI)
  quenvale_host_header_library(nlohmann_json::nlohmann_json nlohmann)
else()
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json REQUIRED)
endif()
