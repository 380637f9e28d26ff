# The generated pictures are kept in a cache on disk under a hash of the code that draws them, so a
# change to that code draws them afresh. Included, this file gives qv_art_recipe(target); run as a
# script (-P) with OUT and SOURCES ("|"-separated), it writes the header holding that hash.
if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" files "${SOURCES}")
  list(SORT files)
  set(all "")
  foreach(f IN LISTS files)
    file(SHA256 "${f}" h)
    get_filename_component(n "${f}" NAME)
    string(APPEND all "${n} ${h}\n")
  endforeach()
  string(SHA256 recipe "${all}")
  set(text "// Made by art_recipe.cmake from the code that draws the pictures.\n#pragma once\n\nnamespace qv {\n/// A hash of the code that draws the generated pictures.\ninline constexpr const char* kArtRecipe = \"${recipe}\";\n}  // namespace qv\n")
  set(old "")
  if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
  endif()
  return()
endif()

function(qv_art_recipe target dir)
  file(GLOB art CONFIGURE_DEPENDS "${dir}/art_*.cpp" "${dir}/art_*.h" "${dir}/image.*" "${dir}/picture_art.*"
       "${dir}/mipmaps.*")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/generated/platform/render/gl/art_recipe.h")
  list(JOIN art "|" sources)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DSOURCES=${sources}" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS ${art} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Hashing the code that draws the pictures" VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
endfunction()
