# The consumption summary recomputed from the fills themselves, with Decimal: the rows and the
# totals as the report prints them, one line each, its texts in the order of their x joined by "|".
# Input (stdin, JSON): fills [viatura, data, quantidade, km, combustivel], vehicles
# {codigo: [matricula, descricao, marca, unidade de analise or null, unidade]}, the fuel filter,
# the make break. Readings: the highest fill reading up to the month's (and the month before's) "-31".
import json
import sys
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60
D4 = Decimal("0.0001")
e = json.load(sys.stdin)
fills, viaturas, quebra = e["fills"], e["viaturas"], e["quebra"]


def montante(d):
    d = d.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    s = "{:,.2f}".format(d)
    return s


def simples(d):
    s = "{:.4f}".format(d).rstrip("0").rstrip(".")
    return s.replace(".", ",")


def leitura(v, limite):
    ks = [Decimal(f[3]) for f in fills if f[0] == v and f[1] <= limite]
    return max([Decimal(0)] + ks)


def anterior(m):
    ano, mes = int(m[:4]), int(m[5:7])
    return "%d-12" % (ano - 1) if mes == 1 else "%04d-%02d" % (ano, mes - 1)


grupos = {}
for v, data, q, km, comb in fills:
    if v not in viaturas or (e["combustivel"] and comb != e["combustivel"]):
        continue
    grupos.setdefault((v, data[:7]), Decimal(0))
    grupos[(v, data[:7])] += Decimal(q)


def chave(k):
    v, m = k
    marca = viaturas[v][2] or ""
    return ((marca.strip(), m, v) if quebra else (m, v))


saida = []
tot = None


def zera():
    return {"dist": Decimal(0), "litros": Decimal(0), "contados": Decimal(0), "unidades": set()}


def totais(legenda, t, extra=None):
    partes = ([extra] if extra else []) + [legenda, montante(t["dist"]), montante(t["litros"])]
    if t["dist"] > 0 and len(t["unidades"]) == 1:
        u = next(iter(t["unidades"]))
        partes.append(montante(((Decimal(u) * t["contados"]) / t["dist"]).quantize(D4, ROUND_HALF_EVEN)))
    return "|".join(partes)


t = zera()
marca_actual = None
contadas = set()
for k in sorted(grupos, key=chave):
    v, m = k
    mat, desc, marca, ua, unidade = viaturas[v]
    if quebra and marca_actual is not None and (marca or "").strip() != marca_actual:
        saida.append(totais("Totais da Marca : ", t))
        t = zera()
    marca_actual = (marca or "").strip()
    u = ua if ua else 100
    q = grupos[k]
    b, f = leitura(v, anterior(m) + "-31"), leitura(v, m + "-31")
    if b <= 0:
        saida.append("|".join([v, desc, mat, "(*)", montante(q), "(*)"]))
        dist = Decimal(0)
    else:
        dist = f - b
        media = (Decimal(u) * q / dist).quantize(D4, ROUND_HALF_EVEN) if dist > 0 else Decimal(0)
        saida.append("|".join([v, desc, mat, simples(dist), unidade, montante(q), montante(media)]))
        t["contados"] += q
        t["unidades"].add(u)
    t["dist"] += dist
    t["litros"] += q
    contadas.add(v)
saida.append(totais("Total da Marca : " if quebra else "Total Geral : ", t,
                    "Total de Viaturas Contempladas : %d" % len(contadas)))
print("\n".join(saida))
