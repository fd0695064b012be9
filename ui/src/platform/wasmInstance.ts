/**
 * Instantiates one of the interface's WebAssembly modules from its bytes and answers its
 * exports; rejects with `refusal` when they lack the memory or one of the functions `names`
 * (bytes that are not that module).
 */
export async function instantiateExports(
  bytes: BufferSource,
  names: readonly string[],
  refusal: string,
): Promise<WebAssembly.Exports> {
  const { instance } = await WebAssembly.instantiate(bytes);
  const e = instance.exports;
  if (!(e.memory instanceof WebAssembly.Memory) || names.some((n) => typeof e[n] !== 'function'))
    throw new Error(refusal);
  return e;
}
