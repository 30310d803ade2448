# Run by CPack on the Debian package's staging folder, after the install rules
# and before packing: the copyright file and the changelog a package carries,
# and the manual page and the changelog compressed, as Debian keeps them.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/duqitan)
file(COPY ${CPACK_DEB_STAGING_SOURCE}/packaging/copyright DESTINATION ${doc})
file(COPY ${CPACK_DEB_STAGING_CHANGELOG} DESTINATION ${doc})
foreach(file ${usr}/share/man/man6/duqitan.6 ${doc}/changelog)
  # -n: no name or time in the header, so the same sources give the same bytes.
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not compress ${file}")
  endif()
endforeach()
