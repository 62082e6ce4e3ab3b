# The Debian packages as `make package` makes them: a release build of SOURCE
# in BUILD (hardened, stripped), packed into BUILD/packages.
#   cmake -DSOURCE=DIR -DBUILD=DIR -DCPACK=PROGRAM -P BuildReleasePackage.cmake
foreach(step
    "${CMAKE_COMMAND};-S;${SOURCE};-B;${BUILD};-DCMAKE_BUILD_TYPE=Release;-DVORPIDO_TESTS=OFF;-DVORPIDO_BENCH=OFF;-DCMAKE_INSTALL_PREFIX=/usr"
    "${CMAKE_COMMAND};--build;${BUILD};-j4")
  execute_process(COMMAND ${step} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${BUILD}/packages)
# gzip rather than xz: the tests unpack it at once.
execute_process(COMMAND ${CPACK} -G DEB -B ${BUILD}/packages --config ${BUILD}/CPackConfig.cmake
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
                WORKING_DIRECTORY ${BUILD} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
