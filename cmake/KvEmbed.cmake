# kv_embed_files(<output.cpp> <function> FILES ...)
# Generates <output.cpp> at build time, defining
#     std::span<const kv::EmbeddedFile> kv::<function>();
# with each file's base name (no extension) and bytes (util/embedded_file.h), so that images
# and the like travel inside the program. Regenerated when a file changes.
set(KV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KvEmbedScript.cmake)

function(kv_embed_files output function)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${function}
                "-DFILES=${ARG_FILES}" -P ${KV_EMBED_SCRIPT}
        DEPENDS ${ARG_FILES} ${KV_EMBED_SCRIPT}
        COMMENT "Embedding ${function}"
        VERBATIM)
endfunction()
