/** A monochrome icon from /icones/, painted in the current text colour. */
export function Icon({ name, size = 20 }: { name: string; size?: number }) {
  return (
    <span
      class="orvane-icone"
      aria-hidden="true"
      style={{
        width: `${size}px`,
        height: `${size}px`,
        '--orvane-icone': `url(/icones/${name}.svg)`,
      }}
    />
  );
}
