# Writes the embedded asset table of the interface: one entry per file of the built
# interface folder, with its absolute path, content type and bytes (pulled in by .incbin).
# Run as: cmake -DASSET_DIR=<dist> -DOUTPUT=<file.cpp> [-DWINDOWS=ON] -P embed_assets.cmake
# (Windows objects name their read-only section ".rdata" and know no ".previous": the compiler
# is back in ".text" after a file-level asm statement there.)
# Each entry carries the file's SHA-256 so that a changed file changes the generated source.
get_filename_component(ASSET_DIR "${ASSET_DIR}" REALPATH)
if(NOT EXISTS "${ASSET_DIR}/index.html")
  message(FATAL_ERROR "${ASSET_DIR}/index.html is missing: build the interface first (make ui)")
endif()

function(content_type_of file result)
  string(REGEX MATCH "\\.[A-Za-z0-9]+$" extension "${file}")
  string(TOLOWER "${extension}" extension)
  set(types
    ".html=text/html" ".js=text/javascript" ".mjs=text/javascript" ".css=text/css"
    ".json=application/json" ".webmanifest=application/manifest+json"
    ".svg=image/svg+xml" ".png=image/png" ".ico=image/x-icon" ".jpg=image/jpeg"
    ".jpeg=image/jpeg" ".webp=image/webp" ".woff2=font/woff2" ".woff=font/woff"
    ".ttf=font/ttf" ".wasm=application/wasm" ".txt=text/plain"
    ".map=application/json")
  set(found "application/octet-stream")
  foreach(pair IN LISTS types)
    string(FIND "${pair}" "=" split)
    string(SUBSTRING "${pair}" 0 ${split} key)
    math(EXPR value_start "${split} + 1")
    string(SUBSTRING "${pair}" ${value_start} -1 value)
    if(extension STREQUAL key)
      set(found "${value}")
    endif()
  endforeach()
  if(found MATCHES "^text/")
    string(APPEND found "; charset=utf-8")
  endif()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ASSET_DIR}" "${ASSET_DIR}/*")
list(SORT files)

if(WINDOWS)
  set(section_start ".section .rdata,\\\"dr\\\"")
  set(section_end ".text")
else()
  set(section_start ".section .rodata")
  set(section_end ".previous")
endif()

set(blobs "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  if(NOT file MATCHES "^[A-Za-z0-9._/@+-]+$")
    message(FATAL_ERROR "embed_assets: unexpected characters in asset name '${file}'")
  endif()
  file(SHA256 "${ASSET_DIR}/${file}" digest)
  content_type_of("${file}" type)
  set(symbol "orvane_asset_${index}")
  string(APPEND blobs
    "// ${file} sha256 ${digest}\n"
    "__asm__(\"${section_start}\\n.balign 16\\n\"\n"
    "        \".global ${symbol}\\n${symbol}:\\n\"\n"
    "        \".incbin \\\"${ASSET_DIR}/${file}\\\"\\n\"\n"
    "        \".global ${symbol}_end\\n${symbol}_end:\\n.byte 0\\n${section_end}\");\n"
    "extern \"C\" const std::uint8_t ${symbol}[];\n"
    "extern \"C\" const std::uint8_t ${symbol}_end[];\n")
  string(APPEND entries
    "    {\"/${file}\", \"${type}\", {${symbol}, static_cast<std::size_t>(${symbol}_end - ${symbol})}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(content "// Generated at build time from the built interface: do not edit.\n\
#include <cstddef>\n#include <cstdint>\n\n#include \"app/assets.h\"\n\n\
${blobs}\nnamespace orvane::app {\n\n\
namespace {\nconst Asset kAssets[] = {\n${entries}};\n}  // namespace\n\n\
std::span<const Asset> allAssets() { return kAssets; }\n\n}  // namespace orvane::app\n")
file(WRITE "${OUTPUT}.new" "${content}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
