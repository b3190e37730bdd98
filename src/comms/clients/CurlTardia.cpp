#include "comms/clients/CurlTardia.h"

#include "core/BibliotecaDinamica.h"

namespace CurlTardia {

const Aberta &curl()
{
    static const Aberta c = [] {
        Aberta r;
        BibliotecaDinamica lib("libcurl.so.4");
        Funcoes f{};
        lib.liga(f.global_init, "curl_global_init");
        lib.liga(f.easy_init, "curl_easy_init");
        lib.liga(f.easy_cleanup, "curl_easy_cleanup");
        lib.liga(f.easy_setopt, "curl_easy_setopt");
        lib.liga(f.easy_perform, "curl_easy_perform");
        lib.liga(f.easy_strerror, "curl_easy_strerror");
        lib.liga(f.easy_getinfo, "curl_easy_getinfo");
        lib.liga(f.slist_append, "curl_slist_append");
        lib.liga(f.slist_free_all, "curl_slist_free_all");
        lib.liga(f.mime_init, "curl_mime_init");
        lib.liga(f.mime_free, "curl_mime_free");
        lib.liga(f.mime_addpart, "curl_mime_addpart");
        lib.liga(f.mime_data, "curl_mime_data");
        lib.liga(f.mime_type, "curl_mime_type");
        lib.liga(f.mime_encoder, "curl_mime_encoder");
        lib.liga(f.mime_filedata, "curl_mime_filedata");
        lib.liga(f.mime_filename, "curl_mime_filename");
        lib.liga(f.multi_init, "curl_multi_init");
        lib.liga(f.multi_cleanup, "curl_multi_cleanup");
        lib.liga(f.multi_add_handle, "curl_multi_add_handle");
        lib.liga(f.multi_remove_handle, "curl_multi_remove_handle");
        lib.liga(f.multi_perform, "curl_multi_perform");
        lib.liga(f.multi_poll, "curl_multi_poll");
        lib.liga(f.multi_info_read, "curl_multi_info_read");
        r.erro = lib.erro();
        if (!r.erro.isEmpty()) return r;
        f.global_init(CURL_GLOBAL_DEFAULT);
        r.f = f;
        return r;
    }();
    return c;
}

} // namespace CurlTardia
