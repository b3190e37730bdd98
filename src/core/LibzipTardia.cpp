// The program's own libzip functions: each opens libzip.so.4 on its first call and passes the
// call on, so that the program starts without it (and the libcrypto and libbz2 it brings): only
// a company archive and an .xlsx card file need it.
#include "core/BibliotecaDinamica.h"

#include <QtGlobal>

#include <zip.h>

namespace {

struct FuncoesZip {
    decltype(&zip_close) close;
    decltype(&zip_discard) discard;
    decltype(&zip_error_code_zip) errorCodeZip;
    decltype(&zip_error_fini) errorFini;
    decltype(&zip_error_init) errorInit;
    decltype(&zip_error_init_with_code) errorInitWithCode;
    decltype(&zip_error_set) errorSet;
    decltype(&zip_error_strerror) errorStrerror;
    decltype(&zip_error_to_data) errorToData;
    decltype(&zip_fclose) fclose;
    decltype(&zip_file_add) fileAdd;
    decltype(&zip_file_set_encryption) fileSetEncryption;
    decltype(&zip_file_strerror) fileStrerror;
    decltype(&zip_fopen_index) fopenIndex;
    decltype(&zip_fread) fread;
    decltype(&zip_get_error) getError;
    decltype(&zip_get_name) getName;
    decltype(&zip_get_num_entries) getNumEntries;
    decltype(&zip_name_locate) nameLocate;
    decltype(&zip_open) open;
    decltype(&zip_open_from_source) openFromSource;
    decltype(&zip_set_default_password) setDefaultPassword;
    decltype(&zip_set_file_compression) setFileCompression;
    decltype(&zip_source_buffer) sourceBuffer;
    decltype(&zip_source_buffer_create) sourceBufferCreate;
    decltype(&zip_source_close) sourceClose;
    decltype(&zip_source_error) sourceError;
    decltype(&zip_source_file) sourceFile;
    decltype(&zip_source_free) sourceFree;
    decltype(&zip_source_function) sourceFunction;
    decltype(&zip_source_keep) sourceKeep;
    decltype(&zip_source_open) sourceOpen;
    decltype(&zip_source_read) sourceRead;
    decltype(&zip_source_stat) sourceStat;
    decltype(&zip_stat_init) statInit;
    decltype(&zip_strerror) strerror;
};

const FuncoesZip &zipf()
{
    static const FuncoesZip f = [] {
        BibliotecaDinamica lib("libzip.so.4");
        FuncoesZip r{};
        lib.liga(r.close, "zip_close");
        lib.liga(r.discard, "zip_discard");
        lib.liga(r.errorCodeZip, "zip_error_code_zip");
        lib.liga(r.errorFini, "zip_error_fini");
        lib.liga(r.errorInit, "zip_error_init");
        lib.liga(r.errorInitWithCode, "zip_error_init_with_code");
        lib.liga(r.errorSet, "zip_error_set");
        lib.liga(r.errorStrerror, "zip_error_strerror");
        lib.liga(r.errorToData, "zip_error_to_data");
        lib.liga(r.fclose, "zip_fclose");
        lib.liga(r.fileAdd, "zip_file_add");
        lib.liga(r.fileSetEncryption, "zip_file_set_encryption");
        lib.liga(r.fileStrerror, "zip_file_strerror");
        lib.liga(r.fopenIndex, "zip_fopen_index");
        lib.liga(r.fread, "zip_fread");
        lib.liga(r.getError, "zip_get_error");
        lib.liga(r.getName, "zip_get_name");
        lib.liga(r.getNumEntries, "zip_get_num_entries");
        lib.liga(r.nameLocate, "zip_name_locate");
        lib.liga(r.open, "zip_open");
        lib.liga(r.openFromSource, "zip_open_from_source");
        lib.liga(r.setDefaultPassword, "zip_set_default_password");
        lib.liga(r.setFileCompression, "zip_set_file_compression");
        lib.liga(r.sourceBuffer, "zip_source_buffer");
        lib.liga(r.sourceBufferCreate, "zip_source_buffer_create");
        lib.liga(r.sourceClose, "zip_source_close");
        lib.liga(r.sourceError, "zip_source_error");
        lib.liga(r.sourceFile, "zip_source_file");
        lib.liga(r.sourceFree, "zip_source_free");
        lib.liga(r.sourceFunction, "zip_source_function");
        lib.liga(r.sourceKeep, "zip_source_keep");
        lib.liga(r.sourceOpen, "zip_source_open");
        lib.liga(r.sourceRead, "zip_source_read");
        lib.liga(r.sourceStat, "zip_source_stat");
        lib.liga(r.statInit, "zip_stat_init");
        lib.liga(r.strerror, "zip_strerror");
        // Installed with the program (libzip4), as when it was linked.
        if (!lib.erro().isEmpty()) qFatal("libzip: %s", qPrintable(lib.erro()));
        return r;
    }();
    return f;
}

} // namespace

extern "C" {

// clang-format off
int zip_close(zip_t *a) { return zipf().close(a); }
void zip_discard(zip_t *a) { zipf().discard(a); }
int zip_error_code_zip(const zip_error_t *a) { return zipf().errorCodeZip(a); }
void zip_error_fini(zip_error_t *a) { zipf().errorFini(a); }
void zip_error_init(zip_error_t *a) { zipf().errorInit(a); }
void zip_error_init_with_code(zip_error_t *a, int b) { zipf().errorInitWithCode(a, b); }
void zip_error_set(zip_error_t *a, int b, int c) { zipf().errorSet(a, b, c); }
const char *zip_error_strerror(zip_error_t *a) { return zipf().errorStrerror(a); }
zip_int64_t zip_error_to_data(const zip_error_t *a, void *b, zip_uint64_t c) { return zipf().errorToData(a, b, c); }
int zip_fclose(zip_file_t *a) { return zipf().fclose(a); }
zip_int64_t zip_file_add(zip_t *a, const char *b, zip_source_t *c, zip_flags_t d) { return zipf().fileAdd(a, b, c, d); }
int zip_file_set_encryption(zip_t *a, zip_uint64_t b, zip_uint16_t c, const char *d) { return zipf().fileSetEncryption(a, b, c, d); }
const char *zip_file_strerror(zip_file_t *a) { return zipf().fileStrerror(a); }
zip_file_t *zip_fopen_index(zip_t *a, zip_uint64_t b, zip_flags_t c) { return zipf().fopenIndex(a, b, c); }
zip_int64_t zip_fread(zip_file_t *a, void *b, zip_uint64_t c) { return zipf().fread(a, b, c); }
zip_error_t *zip_get_error(zip_t *a) { return zipf().getError(a); }
const char *zip_get_name(zip_t *a, zip_uint64_t b, zip_flags_t c) { return zipf().getName(a, b, c); }
zip_int64_t zip_get_num_entries(zip_t *a, zip_flags_t b) { return zipf().getNumEntries(a, b); }
zip_int64_t zip_name_locate(zip_t *a, const char *b, zip_flags_t c) { return zipf().nameLocate(a, b, c); }
zip_t *zip_open(const char *a, int b, int *c) { return zipf().open(a, b, c); }
zip_t *zip_open_from_source(zip_source_t *a, int b, zip_error_t *c) { return zipf().openFromSource(a, b, c); }
int zip_set_default_password(zip_t *a, const char *b) { return zipf().setDefaultPassword(a, b); }
int zip_set_file_compression(zip_t *a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d) { return zipf().setFileCompression(a, b, c, d); }
zip_source_t *zip_source_buffer(zip_t *a, const void *b, zip_uint64_t c, int d) { return zipf().sourceBuffer(a, b, c, d); }
zip_source_t *zip_source_buffer_create(const void *a, zip_uint64_t b, int c, zip_error_t *d) { return zipf().sourceBufferCreate(a, b, c, d); }
int zip_source_close(zip_source_t *a) { return zipf().sourceClose(a); }
zip_error_t *zip_source_error(zip_source_t *a) { return zipf().sourceError(a); }
zip_source_t *zip_source_file(zip_t *a, const char *b, zip_uint64_t c, zip_int64_t d) { return zipf().sourceFile(a, b, c, d); }
void zip_source_free(zip_source_t *a) { zipf().sourceFree(a); }
zip_source_t *zip_source_function(zip_t *a, zip_source_callback b, void *c) { return zipf().sourceFunction(a, b, c); }
void zip_source_keep(zip_source_t *a) { zipf().sourceKeep(a); }
int zip_source_open(zip_source_t *a) { return zipf().sourceOpen(a); }
zip_int64_t zip_source_read(zip_source_t *a, void *b, zip_uint64_t c) { return zipf().sourceRead(a, b, c); }
int zip_source_stat(zip_source_t *a, zip_stat_t *b) { return zipf().sourceStat(a, b); }
void zip_stat_init(zip_stat_t *a) { zipf().statInit(a); }
const char *zip_strerror(zip_t *a) { return zipf().strerror(a); }
// clang-format on

} // extern "C"
